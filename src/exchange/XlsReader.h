#pragma once

#include "SheetCells.h"

#include <QString>

#include <chrono>

// The first sheet of an .xls workbook, read by FreeXL in the reader program
// (quillon-xls-reader) as a process of its own: FreeXL reads outside its
// buffers on damaged files, so it gets limited memory, limited time and none
// of the program's descriptors, and its answer is checked like any file.
// FreeXL cannot tell which sheet was active when the workbook was saved.
class XlsReader {
public:
    static constexpr std::chrono::seconds kTimeLimit{10};

    // The reader program beside the running one.
    XlsReader();
    XlsReader(QString program, std::chrono::milliseconds timeLimit);

    // Throws ExchangeError with the reason for anything but a sheet read whole.
    SheetCells read(const QString& path, int rows, int columns) const;

private:
    QString m_program;
    std::chrono::milliseconds m_timeLimit;
};
