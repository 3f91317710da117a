#include "CellText.h"

#include "device/DateFormats.h"

#include <cmath>

namespace {

constexpr double kWholeDigitsLimit = 1e15;
constexpr qint64 kSecondsPerDay = 86400;
// 9999-12-31 in each date system; a serial whose day, once rounded, is later
// is no date.
constexpr qint64 kLastDay1900 = 2958465;
constexpr qint64 kLastDay1904 = 2957003;

QDate dayOf(qint64 days, bool from1904) {
    if (from1904)
        return QDate(1904, 1, 1).addDays(days);
    // The 1900 system counts a 29 February 1900 that never was.
    if (days < 60)
        return QDate(1899, 12, 31).addDays(days);
    return QDate(1899, 12, 30).addDays(days);
}

} // namespace

QString CellText::number(double value) {
    if (std::floor(value) == value && std::fabs(value) < kWholeDigitsLimit)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString CellText::serial(double value, bool from1904) {
    const qint64 lastDay = from1904 ? kLastDay1904 : kLastDay1900;
    if (!(value >= 0 && value < double(lastDay + 1)))
        return number(value);
    qint64 days = qint64(std::floor(value));
    qint64 seconds = std::llround((value - double(days)) * kSecondsPerDay);
    if (seconds == kSecondsPerDay) {
        ++days;
        seconds = 0;
    }
    if (days > lastDay)
        return number(value);
    // In the 1900 system serial 0 is no day of its own, so a value below 1 is
    // a time of day; in the 1904 system it is 1 January 1904.
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    return dateTime(days == 0 && !from1904 ? QDate() : dayOf(days, from1904), time);
}

QString CellText::dateTime(const QDate& date, const QTime& time) {
    if (!date.isValid())
        return time.toString(DateFormats::longTime());
    if (!time.isValid() || time == QTime(0, 0))
        return date.toString(DateFormats::shortDate());
    return date.toString(DateFormats::shortDate()) + QLatin1Char(' ') +
           time.toString(DateFormats::longTime());
}

QString CellText::flag(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
