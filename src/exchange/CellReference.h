#pragma once

#include <QStringView>

// A cell's place in a sheet, row 0 / column 0 being A1.
struct CellReference {
    int row = 0;
    int column = 0;

    // "AB12" and the like; throws ExchangeError for a malformed reference or
    // one past XFD1048576.
    static CellReference parse(QStringView reference);
    // A row's number ("12") read as the reference "A12" would be.
    static int rowOf(QStringView number);
    // Throws ExchangeError unless the place lies within XFD1048576.
    static void checkBounds(qint64 row, qint64 column);

private:
    static CellReference parseFrom(QStringView reference, qint64 column);
};
