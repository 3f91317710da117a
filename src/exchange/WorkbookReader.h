#pragma once

#include "SheetCells.h"

#include <QByteArray>
#include <QString>

// Reads the active sheet of an .xlsx or .xls workbook, chosen by the file's
// first bytes rather than its name. Only the first
// rows x columns cells are kept. Throws ExchangeError naming the file for
// anything that is not a readable workbook.
class WorkbookReader {
public:
    static SheetCells read(const QString& path, int rows, int columns);
    // The same over the file's bytes, already read: an .xlsx is read from them,
    // an .xls from the file at path.
    static SheetCells read(const QByteArray& bytes, const QString& path, int rows, int columns);
};
