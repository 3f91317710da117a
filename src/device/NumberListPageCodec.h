#pragma once

#include "PageBlock.h"

#include <QString>

class StringGridModel;

// Eight number-list entries of 32 bytes to and from rows firstRow..firstRow+7
// of the number-list table (columns 1..7).
class NumberListPageCodec {
public:
    static void decodePage(const PageBlock& page, int firstRow, StringGridModel& grid);
    // Throws ConversionError for a date or time cell part that is not an integer.
    static PageBlock encodePage(const StringGridModel& grid, int firstRow);
    // The save check over rows 1..entries: empty when the save may start,
    // else the text of the message box.
    static QString saveCheckMessage(const StringGridModel& grid, int entries);
};
