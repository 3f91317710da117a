#include "HistoryCompaction.h"

#include "device/IntegerText.h"
#include "device/StringGridModel.h"
#include "historyinf_r.h"

#include <vector>

namespace {

constexpr int HistoryRows = 1000;
constexpr int FirstDroppedYear = 2080;

bool retained(const StringGridModel& grid, int row) {
    int year = 0;
    return !grid.cell(1, row).isEmpty() &&
           IntegerText::tryDecimal(grid.cell(2, row).left(4), year) && year < FirstDroppedYear;
}

} // namespace

void HistoryCompaction::CompactRows(StringGridModel& grid) {
    std::vector<historyinf_r> kept;
    for (int row = 1; row <= HistoryRows; ++row) {
        if (retained(grid, row))
            kept.push_back(historyinf_r::FromRow(grid, row));
    }
    ClearRows(grid);
    for (int i = 0; i < int(kept.size()); ++i)
        kept[i].ToRow(grid, i + 1);
}

void HistoryCompaction::ClearRows(StringGridModel& grid) {
    grid.clearCells(1, 7, 1, HistoryRows);
}
