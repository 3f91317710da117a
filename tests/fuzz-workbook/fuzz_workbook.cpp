#include "MemoryZip.h"
#include "exchange/ExchangeError.h"
#include "exchange/WorkbookReader.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

namespace {

// Past the first rows and columns every cell is walked and checked but dropped.
constexpr int kRows = 30;
constexpr int kColumns = 8;
constexpr char kPartSeparator = '\x1e'; // never in XML, which has no such character

const QByteArray kPackageRelationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";

const QByteArray kWorkbook =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"a\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";

QByteArray relationship(const char* id, const char* type, const char* target) {
    return QByteArray("<Relationship Id=\"") + id +
           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + type +
           "\" Target=\"" + target + "\"/>";
}

const QByteArray kWorkbookRelationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
    relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
    relationship("rId2", "sharedStrings", "sharedStrings.xml") +
    relationship("rId3", "styles", "styles.xml") + "</Relationships>";

// The sheet, then the shared strings, the styles, the workbook and its
// relationships; a missing workbook or relationships part is the usual one,
// a missing strings or styles part is left out.
QByteArray package(const QByteArray& input) {
    const QList<QByteArray> parts = input.split(kPartSeparator);
    MemoryZip zip;
    zip.add(QStringLiteral("_rels/.rels"), kPackageRelationships);
    zip.add(QStringLiteral("xl/worksheets/sheet1.xml"), parts[0]);
    if (parts.size() > 1)
        zip.add(QStringLiteral("xl/sharedStrings.xml"), parts[1]);
    if (parts.size() > 2)
        zip.add(QStringLiteral("xl/styles.xml"), parts[2]);
    zip.add(QStringLiteral("xl/workbook.xml"), parts.value(3, kWorkbook));
    zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"), parts.value(4, kWorkbookRelationships));
    return zip.finish();
}

} // namespace

// An input that begins as a zip goes to the reader as it is; any other is cut
// into parts packed into a valid .xlsx first, since a mutated zip rarely keeps
// its checksums and the cells' values and dates would go unread. Both go
// through the reader that picks the format by the first bytes. An .xls is read
// by a program of its own, which has a fuzz target of its own for its answer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    const bool raw = input.startsWith("PK");
    try {
        WorkbookReader::read(raw ? input : package(input), QString(), kRows, kColumns);
    } catch (const ExchangeError&) {
    }
    return 0;
}
