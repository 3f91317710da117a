#pragma once

#include "SheetCells.h"
#include "XlsxSheet.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class XlsxPackage;

// The active sheet of an .xlsx package: the package relationships lead to the
// workbook, the workbook's view names its active sheet (else the first), and the
// shared strings and styles give the cells their texts and dates.
class XlsxReader {
public:
    // Throws ExchangeError for anything that is not a readable workbook.
    static SheetCells read(const QByteArray& bytes, int rows, int columns);

private:
    struct Relationship {
        QString type;
        QString target; // the part's name within the package
    };
    using Relationships = QHash<QString, Relationship>;

    struct Workbook {
        QString sheetId;
        bool from1904 = false;
    };

    static Relationships relationships(const XlsxPackage& package, const QString& sourcePart);
    static QString targetOfType(const Relationships& relationships, const QString& typeEnd);
    static Workbook workbook(const XlsxPackage& package, const QString& partName);
    static QString valueText(const XlsxSheet::StoredCell& cell, const QHash<int, QString>& shared,
                             bool isDate, bool from1904);
};
