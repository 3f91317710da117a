#pragma once

#include <QString>
#include <QVector>

class SheetCells;

// The check a number-list workbook passes before it is imported: the date
// and time cells of every entry that needs them, by their pieces and lengths.
class NumberListCheck {
public:
    // Entry numbers (sheet row less one) of the failing entries, ascending.
    static QVector<int> failures(const SheetCells& sheet, int entries);
    static bool passes(const SheetCells& sheet, int row);
    // The box shown for failures: their count and the first three serials.
    static QString message(const QVector<int>& failing);
};
