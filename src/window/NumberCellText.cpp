#include "NumberCellText.h"

#include "device/IntegerText.h"

namespace {

struct Parts {
    int first = 0;
    int second = 0;
    bool numbers = false;
};

Parts dateParts(const QString& text) {
    Parts p;
    p.numbers = IntegerText::tryDecimal(text.mid(5, 2), p.first) &&
                IntegerText::tryDecimal(text.right(2), p.second);
    return p;
}

Parts timeParts(const QString& text) {
    Parts p;
    p.numbers = IntegerText::tryDecimal(text.mid(0, 2), p.first) &&
                IntegerText::tryDecimal(text.mid(3, 2), p.second);
    return p;
}

} // namespace

bool NumberCellText::toDate(const QString& text, QDate& date) {
    int year = 0;
    const Parts p = dateParts(text);
    if (!p.numbers || !IntegerText::tryDecimal(text.mid(0, 4), year))
        return false;
    if (year < 1 || year > 9999 || !QDate::isValid(year, p.first, p.second))
        return false;
    date = QDate(year, p.first, p.second);
    return true;
}

bool NumberCellText::toTime(const QString& text, QTime& time) {
    const Parts p = timeParts(text);
    if (!p.numbers || p.first < 0 || p.first > 23 || p.second < 0 || p.second > 59)
        return false;
    time = QTime(p.first, p.second);
    return true;
}

bool NumberCellText::isOutOfRange(int column, const QString& text) {
    if (isDateColumn(column)) {
        const Parts p = dateParts(text);
        return p.numbers && (p.first > 12 || p.second > 31);
    }
    if (isTimeColumn(column)) {
        const Parts p = timeParts(text);
        return p.numbers && (p.first > 23 || p.second > 59);
    }
    return false;
}
