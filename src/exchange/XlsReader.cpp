#include "XlsReader.h"

#include "CellText.h"
#include "ExchangeError.h"

#include <QDateTime>
#include <QFile>

#include <freexl.h>

#include <memory>

namespace {

struct FreeXlClose {
    void operator()(const void* handle) const { freexl_close(handle); }
};
using FreeXlHandle = std::unique_ptr<const void, FreeXlClose>;

void check(int result, const char* step) {
    if (result != FREEXL_OK)
        throw ExchangeError(
            QStringLiteral("the .xls workbook cannot be read (%1: %2)").arg(step).arg(result));
}

QString valueText(const FreeXL_CellValue& cell) {
    // The value is a union: the text only for the text, date and time types.
    const auto text = [&cell] { return QString::fromUtf8(cell.value.text_value); };
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return CellText::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return CellText::number(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return text();
    case FREEXL_CELL_DATE:
        return CellText::dateTime(QDate::fromString(text(), Qt::ISODate), QTime());
    case FREEXL_CELL_DATETIME:
        return CellText::dateTime(QDate::fromString(text().left(10), Qt::ISODate),
                                  QTime::fromString(text().mid(11), Qt::ISODate));
    case FREEXL_CELL_TIME:
        return CellText::dateTime(QDate(), QTime::fromString(text(), Qt::ISODate));
    default:
        return {};
    }
}

} // namespace

SheetCells XlsReader::read(const QString& path, int rows, int columns) {
    const void* raw = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &raw);
    FreeXlHandle handle(raw);
    check(opened, "open");
    unsigned int protection = 0;
    check(freexl_get_info(raw, FREEXL_BIFF_PASSWORD, &protection), "info");
    if (protection == FREEXL_BIFF_OBFUSCATED)
        throw ExchangeError(QStringLiteral("the .xls workbook is encrypted"));
    unsigned int sheets = 0;
    check(freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &sheets), "info");
    SheetCells cells(rows, columns);
    if (sheets == 0)
        return cells;
    check(freexl_select_active_worksheet(raw, 0), "sheet");
    unsigned int sheetRows = 0;
    unsigned short sheetColumns = 0;
    check(freexl_worksheet_dimensions(raw, &sheetRows, &sheetColumns), "dimensions");
    for (unsigned int row = 0; row < qMin<unsigned int>(rows, sheetRows); ++row) {
        for (unsigned short column = 0; column < qMin<int>(columns, sheetColumns); ++column) {
            FreeXL_CellValue value;
            check(freexl_get_cell_value(raw, row, column, &value), "cell");
            const QString text = valueText(value);
            cells.set(int(row), column, {text, text});
        }
    }
    return cells;
}
