#pragma once

class StringGridModel;

// Closes up the history table after a read, and empties it on request.
class HistoryCompaction {
public:
    // Keeps the rows with a record number and a year below 2080, in order.
    static void CompactRows(StringGridModel& grid);
    // Empties columns 1..7 of every data row; the serials stay.
    static void ClearRows(StringGridModel& grid);
};
