#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// How the number list's date and time cells are read: every part by its
// position, so any one-character separator serves ("2015/03/06" as typed by a
// picker, "2015-03-06" as read from the unit).
class NumberCellText {
public:
    enum Column { Number = 1, StartDate, StartTime, EndDate, EndTime, Always, Delete };

    static bool isDateColumn(int column) { return column == StartDate || column == EndDate; }
    static bool isTimeColumn(int column) { return column == StartTime || column == EndTime; }

    // The calendar day a cell names: year in characters 1-4, month in 6-7,
    // day the last two. False for anything that names no day of years 1..9999.
    static bool toDate(const QString& text, QDate& date);
    // Hour in characters 1-2, minute in 4-5; false outside 00:00..23:59.
    static bool toTime(const QString& text, QTime& time);
    // Month above 12, else day above 31; hour above 23, else minute above 59.
    // A part that is missing or not a number marks nothing.
    static bool isOutOfRange(int column, const QString& text);
};
