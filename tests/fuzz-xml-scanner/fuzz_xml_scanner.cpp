#include "XmlWalks.h"
#include "exchange/WorkbookLimits.h"

#include <QTextStream>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

bool hasControl(const QByteArray& bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
}

// A UTF-8 sequence cut short by the end of the bytes, which Qt's reader holds
// back as incomplete and never reads.
bool cutAtEnd(const QByteArray& bytes) {
    for (int back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back;
    }
    return false;
}

bool isName(const QString& name) {
    return scannerWalk("<a " + name.toUtf8() + "=\"\"/>", 1, 100).accepted;
}

// Qt's reader checks the names of elements, not of attributes nor of the
// prefixes that namespace declarations bind.
bool badAttributeName(const XmlWalk& qt) {
    for (const QString& item : qt.items) {
        if (item.startsWith('@') && !isName(item.mid(1, item.indexOf('=') - 1)))
            return true;
    }
    return std::any_of(qt.prefixes.begin(), qt.prefixes.end(),
                       [](const QString& prefix) { return !prefix.isEmpty() && !isName(prefix); });
}

// Where the scanner refuses what Qt's reader takes, on purpose: a document
// type, nesting past the cap, a declared encoding other than UTF-8 or UTF-16,
// UTF-16 that does not decode, a control character (none of XML's) in UTF-8,
// which Qt's reader passes over in names, an attribute name that is none, a
// sequence cut at the end.
bool refusedOnPurpose(const QByteArray& input, const XmlWalk& qt) {
    const QString encoding = qt.encoding.toUpper();
    return qt.documentType || qt.deepest > WorkbookLimits::kMaxXmlDepth ||
           !(encoding.isEmpty() || encoding == "UTF-8" || encoding.startsWith("UTF-16")) ||
           brokenUtf16(input) || (!looksUtf16(input) && hasControl(input)) ||
           badAttributeName(qt) || cutAtEnd(input);
}

// Names follow the fifth edition of XML 1.0, which allows more letters than
// the older tables of Qt's reader.
bool acceptedOnPurpose(const XmlWalk& qt) {
    return qt.error == QLatin1String("Invalid XML name.");
}

} // namespace

// The scanner and Qt's reader agree on every input: both refuse it, or both
// read the same elements, attributes and texts; else the run stops.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const XmlWalk qt = qtWalk(input);
    const XmlWalk scanner =
        scannerWalk(input, WorkbookLimits::kMaxXmlDepth, WorkbookLimits::kMaxXmlItemChars);
    if (scanner.accepted == qt.accepted && (!qt.accepted || scanner.items == qt.items))
        return 0;
    if (!scanner.accepted && qt.accepted && refusedOnPurpose(input, qt))
        return 0;
    if (scanner.accepted && !qt.accepted && acceptedOnPurpose(qt))
        return 0;
    QTextStream err(stderr);
    err << "scanner " << (scanner.accepted ? "accepts" : "refuses") << ", Qt "
        << (qt.accepted ? "accepts" : "refuses") << "\nscanner: " << scanner.items.join('|')
        << "\nQt:      " << qt.items.join('|') << "\n";
    err.flush();
    std::abort();
}
