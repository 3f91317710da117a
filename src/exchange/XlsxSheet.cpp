#include "XlsxSheet.h"

#include "CellReference.h"
#include "XlsxStrings.h"
#include "XmlPart.h"

#include <QHash>

QVector<XlsxSheet::StoredCell> XlsxSheet::read(XmlPart& xml, int rows, int columns) {
    // By place, so a place given again holds its last cell rather than one more.
    QHash<qint64, StoredCell> cells;
    qint64 row = -1;
    qint64 column = -1;
    while (xml.next()) {
        if (xml.isStart(QLatin1String("row"))) {
            const QString number = xml.attribute(QLatin1String("r"));
            row =
                number.isEmpty() ? row + 1 : CellReference::parse(QStringLiteral("A") + number).row;
            column = -1;
        } else if (xml.isStart(QLatin1String("c"))) {
            const QString reference = xml.attribute(QLatin1String("r"));
            qint64 cellRow = qMax<qint64>(row, 0);
            if (reference.isEmpty()) {
                ++column;
            } else {
                const CellReference place = CellReference::parse(reference);
                cellRow = place.row;
                column = place.column;
            }
            CellReference::checkBounds(cellRow, column);
            if (cellRow >= rows || column >= columns) {
                xml.skipElement();
                continue;
            }
            const StoredCell cell = readCell(xml, int(cellRow), int(column));
            const qint64 place = cellRow * columns + column;
            if (cell.inlineText || !cell.value.isNull())
                cells.insert(place, cell);
            else
                cells.remove(place);
        }
    }
    return cells.values();
}

XlsxSheet::StoredCell XlsxSheet::readCell(XmlPart& xml, int row, int column) {
    StoredCell cell;
    cell.row = row;
    cell.column = column;
    cell.type = xml.attribute(QLatin1String("t"));
    cell.style = xml.attribute(QLatin1String("s")).toInt();
    while (xml.next() && !xml.isEnd(QLatin1String("c"))) {
        if (xml.isStart(QLatin1String("v"))) {
            cell.value = xml.readText();
            // A formula's text is checked once its escapes are decoded.
            if (cell.type != QLatin1String("str"))
                XlsxStrings::capped(cell.value);
        } else if (xml.isStart(QLatin1String("is"))) {
            cell.value = XlsxStrings::richText(xml);
            cell.inlineText = true;
        }
    }
    return cell;
}
