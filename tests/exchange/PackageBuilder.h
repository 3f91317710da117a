#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Small .xlsx packages for the reader's tests: a one-sheet workbook whose parts
// a test replaces or adds to.
class PackageBuilder {
public:
    PackageBuilder();

    // The worksheet's <sheetData> content.
    PackageBuilder& sheetData(const QByteArray& rows);
    // Any part, the builder's own ones replaced.
    PackageBuilder& part(const QString& name, const QByteArray& content);
    // Shared strings and styles parts, with their relationships.
    PackageBuilder& sharedStrings(const QByteArray& items);
    PackageBuilder& cellFormats(const QByteArray& numberFormats, const QByteArray& cellXfs);
    PackageBuilder& from1904();
    // Every part stored with the zip format's own password encryption.
    PackageBuilder& password(const QByteArray& password);

    // Writes the zip package; false if minizip fails.
    bool write(const QString& path) const;

private:
    QMap<QString, QByteArray> m_parts;
    QByteArray m_workbookRelationships;
    QByteArray m_workbookProperties;
    QByteArray m_password;
};
