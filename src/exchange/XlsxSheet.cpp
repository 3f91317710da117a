#include "XlsxSheet.h"

#include "CellReference.h"
#include "XlsxStrings.h"
#include "XmlPart.h"

namespace {

XlsxSheet::Type typeOf(QStringView type) {
    if (type == u"s")
        return XlsxSheet::Type::Shared;
    if (type == u"str")
        return XlsxSheet::Type::Formula;
    if (type == u"b")
        return XlsxSheet::Type::Boolean;
    if (type == u"e")
        return XlsxSheet::Type::Error;
    if (type == u"d")
        return XlsxSheet::Type::Date;
    return XlsxSheet::Type::Number;
}

} // namespace

QVector<XlsxSheet::StoredCell> XlsxSheet::read(XmlPart& xml, int rows, int columns) {
    // One slot for each place of the read area, so a place given again holds
    // its last cell rather than one more.
    QVector<StoredCell> places(qsizetype(rows) * columns);
    qsizetype kept = 0;
    qint64 row = -1;
    qint64 column = -1;
    while (xml.next()) {
        if (xml.isStart(QLatin1StringView("row"))) {
            const QStringView number = xml.attribute(QLatin1StringView("r"));
            row = number.isEmpty() ? row + 1 : CellReference::rowOf(number);
            column = -1;
        } else if (xml.isStart(QLatin1StringView("c"))) {
            const QStringView reference = xml.attribute(QLatin1StringView("r"));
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
            StoredCell& slot = places[cellRow * columns + column];
            kept -= slot.hasValue();
            slot = readCell(xml, int(cellRow), int(column));
            kept += slot.hasValue();
        }
    }
    QVector<StoredCell> cells;
    cells.reserve(kept);
    for (StoredCell& cell : places) {
        if (cell.hasValue())
            cells.append(std::move(cell));
    }
    return cells;
}

XlsxSheet::StoredCell XlsxSheet::readCell(XmlPart& xml, int row, int column) {
    StoredCell cell;
    cell.row = row;
    cell.column = column;
    cell.type = typeOf(xml.attribute(QLatin1StringView("t")));
    cell.style = xml.attribute(QLatin1StringView("s")).toInt();
    while (xml.next() && !xml.isEnd(QLatin1StringView("c"))) {
        if (xml.isStart(QLatin1StringView("v"))) {
            cell.value = xml.readText();
            // A formula's text is checked once its escapes are decoded.
            if (cell.type != Type::Formula)
                XlsxStrings::capped(cell.value);
        } else if (xml.isStart(QLatin1StringView("is"))) {
            cell.value = XlsxStrings::richText(xml);
            cell.inlineText = true;
        }
    }
    return cell;
}
