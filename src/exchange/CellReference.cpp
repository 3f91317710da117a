#include "CellReference.h"

#include "ExchangeError.h"
#include "WorkbookLimits.h"

namespace {

// No spreadsheet writes a malformed reference or one past the last cell.
[[noreturn]] void damaged() {
    throw ExchangeError(QStringLiteral("it is damaged"));
}

} // namespace

CellReference CellReference::parse(QStringView reference) {
    return parseFrom(reference, 0);
}

int CellReference::rowOf(QStringView number) {
    return parseFrom(number, 1).row;
}

// The letters count on from `column`, so a row's number reads as if an "A"
// stood before it.
CellReference CellReference::parseFrom(QStringView reference, qint64 column) {
    qint64 row = 0;
    int at = 0;
    // Counting stops just past the limits, so no digit string can overflow.
    for (; at < reference.size() && reference[at] >= QLatin1Char('A') &&
           reference[at] <= QLatin1Char('Z');
         ++at)
        column = qMin<qint64>(column * 26 + (reference[at].unicode() - 'A' + 1),
                              WorkbookLimits::kMaxColumn + 1);
    const int digitsFrom = at;
    for (; at < reference.size() && reference[at].isDigit() && reference[at].unicode() < 0x80; ++at)
        row = qMin<qint64>(row * 10 + (reference[at].unicode() - '0'), WorkbookLimits::kMaxRow + 1);
    if (column == 0 || at == digitsFrom || at != reference.size() || row == 0)
        damaged();
    checkBounds(row - 1, column - 1);
    return {int(row - 1), int(column - 1)};
}

void CellReference::checkBounds(qint64 row, qint64 column) {
    if (row >= WorkbookLimits::kMaxRow || column >= WorkbookLimits::kMaxColumn)
        damaged();
}
