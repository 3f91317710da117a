#include "PackageBuilder.h"

#include <QFile>

#include <zip.h>

namespace {

const QByteArray kMain = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
const QByteArray kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

QByteArray relationship(const QByteArray& id, const QByteArray& type, const QByteArray& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationships + "/" + type +
           "\" Target=\"" + target + "\"/>";
}

QByteArray relationships(const QByteArray& items) {
    return "<?xml version=\"1.0\"?><Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           items + "</Relationships>";
}

} // namespace

PackageBuilder::PackageBuilder()
    : m_workbookRelationships(relationship("rId1", "worksheet", "worksheets/sheet1.xml")) {
    m_parts.insert(QStringLiteral("_rels/.rels"),
                   relationships(relationship("rId1", "officeDocument", "xl/workbook.xml")));
    sheetData({});
}

PackageBuilder& PackageBuilder::sheetData(const QByteArray& rows) {
    return part(QStringLiteral("xl/worksheets/sheet1.xml"),
                "<worksheet " + kMain + "><sheetData>" + rows + "</sheetData></worksheet>");
}

PackageBuilder& PackageBuilder::part(const QString& name, const QByteArray& content) {
    m_parts.insert(name, content);
    return *this;
}

PackageBuilder& PackageBuilder::sharedStrings(const QByteArray& items) {
    m_workbookRelationships += relationship("rId2", "sharedStrings", "sharedStrings.xml");
    return part(QStringLiteral("xl/sharedStrings.xml"), "<sst " + kMain + ">" + items + "</sst>");
}

PackageBuilder& PackageBuilder::cellFormats(const QByteArray& numberFormats,
                                            const QByteArray& cellXfs) {
    m_workbookRelationships += relationship("rId3", "styles", "styles.xml");
    return part(QStringLiteral("xl/styles.xml"),
                "<styleSheet " + kMain + "><numFmts>" + numberFormats +
                    "</numFmts><cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs>" +
                    cellXfs + "</cellXfs></styleSheet>");
}

PackageBuilder& PackageBuilder::from1904() {
    m_workbookProperties = "<workbookPr date1904=\"1\"/>";
    return *this;
}

PackageBuilder& PackageBuilder::password(const QByteArray& password) {
    m_password = password;
    return *this;
}

bool PackageBuilder::write(const QString& path) const {
    QMap<QString, QByteArray> parts = m_parts;
    if (!parts.contains(QStringLiteral("xl/_rels/workbook.xml.rels")))
        parts.insert(QStringLiteral("xl/_rels/workbook.xml.rels"),
                     relationships(m_workbookRelationships));
    if (!parts.contains(QStringLiteral("xl/workbook.xml")))
        parts.insert(QStringLiteral("xl/workbook.xml"),
                     "<workbook " + kMain + " xmlns:r=\"" + kRelationships + "\">" +
                         m_workbookProperties +
                         "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>"
                         "</sheets></workbook>");
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    bool ok = zip != nullptr;
    for (auto it = parts.cbegin(); ok && it != parts.cend(); ++it) {
        zip_fileinfo info{};
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(it.value().constData()),
                                uInt(it.value().size()));
        ok = zipOpenNewFileInZip3_64(zip, it.key().toUtf8().constData(), &info, nullptr, 0, nullptr,
                                     0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                     DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                     m_password.isEmpty() ? nullptr : m_password.constData(), crc,
                                     0) == ZIP_OK &&
             zipWriteInFileInZip(zip, it.value().constData(), unsigned(it.value().size())) ==
                 ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zip && zipClose(zip, nullptr) == ZIP_OK && ok;
}
