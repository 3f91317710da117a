#pragma once

#include "SheetCells.h"

#include <QString>

// The first sheet of an .xls workbook through FreeXL, which cannot tell which
// sheet was active when the workbook was saved.
class XlsReader {
public:
    // Throws ExchangeError for anything FreeXL cannot read.
    static SheetCells read(const QString& path, int rows, int columns);
};
