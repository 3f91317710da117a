#pragma once

#include "PageBlock.h"

class StringGridModel;

// Two 128-byte history records to rows firstRow and firstRow+1 (columns 1..7).
class HistoryPageCodec {
public:
    static void decodePage(const PageBlock& page, int firstRow, StringGridModel& grid);
};
