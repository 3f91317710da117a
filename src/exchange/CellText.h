#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// A cell's value as the exchange reads it: numbers, dates and flags turned into
// the texts the tables hold.
class CellText {
public:
    // A whole number without decimals, any other with up to 15 significant digits.
    static QString number(double value);
    // A spreadsheet serial date: the date, the time of day, or both.
    static QString serial(double value, bool from1904);
    // The date alone when there is no time, the time alone when there is no date.
    static QString dateTime(const QDate& date, const QTime& time);
    static QString flag(bool value);
};
