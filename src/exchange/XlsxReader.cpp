#include "XlsxReader.h"

#include "CellText.h"
#include "ExchangeError.h"
#include "XlsxPackage.h"
#include "XlsxStrings.h"
#include "XlsxStyles.h"
#include "XmlPart.h"

#include <QDateTime>
#include <QDir>
#include <QSet>
#include <QUrl>

namespace {

QString relationshipsPart(const QString& sourcePart) {
    const int slash = sourcePart.lastIndexOf(QLatin1Char('/'));
    return sourcePart.left(slash + 1) + QStringLiteral("_rels/") + sourcePart.mid(slash + 1) +
           QStringLiteral(".rels");
}

QString resolve(const QString& sourcePart, const QString& target) {
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    if (decoded.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(decoded.mid(1));
    const int slash = sourcePart.lastIndexOf(QLatin1Char('/'));
    return QDir::cleanPath(sourcePart.left(slash + 1) + decoded);
}

[[noreturn]] void damaged() {
    throw ExchangeError(QStringLiteral("it is damaged"));
}

double numberOf(const XlsxSheet::StoredCell& cell) {
    bool ok = false;
    const double value = QStringView(cell.value).trimmed().toDouble(&ok);
    if (!ok)
        damaged();
    return value;
}

} // namespace

SheetCells XlsxReader::read(const QByteArray& bytes, int rows, int columns) {
    const XlsxPackage package(bytes);
    const QString workbookPart =
        targetOfType(relationships(package, QString()), QStringLiteral("/officeDocument"));
    if (workbookPart.isEmpty())
        throw ExchangeError(QStringLiteral("it is not a workbook"));
    const Relationships parts = relationships(package, workbookPart);
    const Workbook book = workbook(package, workbookPart);
    if (!parts.contains(book.sheetId))
        damaged();

    const QString sheetPart = parts.value(book.sheetId).target;
    XmlPart sheetXml(package.part(sheetPart), sheetPart);
    const QVector<XlsxSheet::StoredCell> stored = XlsxSheet::read(sheetXml, rows, columns);

    // Only the strings and styles the kept cells use are looked up; style 0,
    // that of cells without an s attribute, may show a date as well.
    QSet<int> sharedWanted;
    sharedWanted.reserve(stored.size());
    QSet<int> stylesWanted;
    for (const XlsxSheet::StoredCell& cell : stored) {
        if (cell.type == XlsxSheet::Type::Shared)
            sharedWanted.insert(QStringView(cell.value).trimmed().toInt());
        else
            stylesWanted.insert(cell.style);
    }
    QHash<int, QString> shared;
    const QString sharedPart = targetOfType(parts, QStringLiteral("/sharedStrings"));
    if (!sharedWanted.isEmpty() && !sharedPart.isEmpty()) {
        XmlPart xml(package.part(sharedPart), sharedPart);
        shared = XlsxStrings::shared(xml, sharedWanted);
    }
    QSet<int> dateStyles;
    const QString stylesPart = targetOfType(parts, QStringLiteral("/styles"));
    if (!stylesWanted.isEmpty() && !stylesPart.isEmpty()) {
        XmlPart xml(package.part(stylesPart), stylesPart);
        dateStyles = XlsxStyles::dateStyles(xml, stylesWanted);
    }

    SheetCells cells(rows, columns);
    for (const XlsxSheet::StoredCell& cell : stored) {
        const QString text =
            valueText(cell, shared, dateStyles.contains(cell.style), book.from1904);
        cells.set(cell.row, cell.column, {text, text});
    }
    return cells;
}

XlsxReader::Relationships XlsxReader::relationships(const XlsxPackage& package,
                                                    const QString& sourcePart) {
    Relationships found;
    const QString partName = relationshipsPart(sourcePart);
    if (!package.contains(partName))
        return found;
    XmlPart xml(package.part(partName), partName);
    while (xml.next()) {
        if (!xml.isStart(QLatin1String("Relationship")) ||
            xml.attribute(QLatin1String("TargetMode")) == QLatin1String("External"))
            continue;
        found.insert(xml.attribute(QLatin1String("Id")).toString(),
                     {xml.attribute(QLatin1String("Type")).toString(),
                      resolve(sourcePart, xml.attribute(QLatin1String("Target")).toString())});
    }
    return found;
}

QString XlsxReader::targetOfType(const Relationships& relationships, const QString& typeEnd) {
    for (const Relationship& relationship : relationships) {
        if (relationship.type.endsWith(typeEnd))
            return relationship.target;
    }
    return {};
}

XlsxReader::Workbook XlsxReader::workbook(const XlsxPackage& package, const QString& partName) {
    Workbook book;
    XmlPart xml(package.part(partName), partName);
    int activeTab = -1;
    QStringList sheetIds;
    while (xml.next()) {
        if (xml.isStart(QLatin1String("workbookPr"))) {
            const QStringView flag = xml.attribute(QLatin1String("date1904"));
            book.from1904 = flag == QLatin1String("1") || flag == QLatin1String("true");
        } else if (xml.isStart(QLatin1String("workbookView")) && activeTab < 0) {
            activeTab = qMax(0, xml.attribute(QLatin1String("activeTab")).toInt());
        } else if (xml.isStart(QLatin1String("sheet"))) {
            sheetIds.append(xml.attribute(QLatin1String("id")).toString());
        }
    }
    if (!sheetIds.isEmpty())
        book.sheetId = sheetIds.value(activeTab, sheetIds.first());
    return book;
}

QString XlsxReader::valueText(const XlsxSheet::StoredCell& cell, const QHash<int, QString>& shared,
                              bool isDate, bool from1904) {
    if (cell.inlineText)
        return cell.value;
    switch (cell.type) {
    case XlsxSheet::Type::Shared: {
        bool ok = false;
        const int index = QStringView(cell.value).trimmed().toInt(&ok);
        const auto text = shared.constFind(index);
        if (!ok || text == shared.constEnd())
            damaged();
        return *text;
    }
    case XlsxSheet::Type::Formula:
        return XlsxStrings::capped(XlsxStrings::decodeEscapes(cell.value));
    case XlsxSheet::Type::Error:
        return cell.value;
    case XlsxSheet::Type::Boolean:
        return CellText::flag(numberOf(cell) != 0);
    case XlsxSheet::Type::Date: {
        const QDateTime stamp = QDateTime::fromString(cell.value.trimmed(), Qt::ISODate);
        if (!stamp.isValid())
            damaged();
        return CellText::dateTime(stamp.date(), stamp.time());
    }
    case XlsxSheet::Type::Number:
        break;
    }
    const double value = numberOf(cell);
    return isDate ? CellText::serial(value, from1904) : CellText::number(value);
}
