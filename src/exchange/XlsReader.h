#pragma once

#include "SheetCells.h"

#include <QString>

#include <chrono>

// The active sheet of an .xls workbook, read by the reader program
// (quillon-xls-reader) as a process of its own: a reader of hostile files gets
// limited memory, limited time (wall and CPU) and none of the program's
// descriptors, and its answer is checked like any file.
class XlsReader {
public:
    static constexpr std::chrono::seconds kTimeLimit{10};

    // The reader program beside the running one.
    XlsReader();
    XlsReader(QString program, std::chrono::milliseconds timeLimit);

    // Throws ExchangeError with the reason for anything but a sheet read whole.
    SheetCells read(const QString& path, int rows, int columns) const;

    // The reason given for a workbook of the formats before BIFF5.
    static QString olderFormat();

private:
    QString m_program;
    std::chrono::milliseconds m_timeLimit;
};
