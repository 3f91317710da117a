#pragma once

#include "SheetCells.h"

#include <QByteArray>

// The cells the .xls reader program writes (XlsCellFormat), checked as strictly
// as any outside input: anything but the date system, whole cell records
// inside the rows x columns asked for, in order, then the end mark and nothing
// after it, is a damaged workbook. Values become texts as on the .xlsx side.
class XlsCellStream {
public:
    // Throws ExchangeError with the reason.
    static SheetCells parse(const QByteArray& bytes, int rows, int columns);
};
