#include "exchange/ExchangeError.h"
#include "exchange/XlsxReader.h"
#include "exchange/XlsxSheet.h"
#include "exchange/XlsxStrings.h"
#include "exchange/XlsxStyles.h"
#include "exchange/XmlPart.h"

#include <QByteArray>
#include <QSet>

#include <cstddef>
#include <cstdint>

namespace {

// Past the first rows and columns every cell is walked and checked but dropped.
constexpr int kRows = 30;
constexpr int kColumns = 8;

void readPart(char kind, const QByteArray& bytes) {
    XmlPart xml(bytes, QStringLiteral("part"));
    const QSet<int> wanted{0, 1, 2, 3, 4, 5, 6, 7};
    switch (kind) {
    case 's':
        XlsxSheet::read(xml, kRows, kColumns);
        break;
    case 't':
        XlsxStrings::shared(xml, wanted);
        break;
    default:
        XlsxStyles::dateStyles(xml, wanted);
        break;
    }
}

} // namespace

// A zip package goes to the whole reader; anything else starts with a letter
// choosing the XML part it is read as (sheet, strings or styles), so mutations
// reach the parsers without first having to keep a zip's checksums right.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    try {
        if (bytes.startsWith("PK"))
            XlsxReader::read(bytes, kRows, kColumns);
        else if (!bytes.isEmpty())
            readPart(bytes[0], bytes.mid(1));
    } catch (const ExchangeError&) {
    }
    return 0;
}
