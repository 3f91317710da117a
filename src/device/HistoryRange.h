#pragma once

#include <QDate>
#include <QTime>

// The four pickers above the history table: start date and time, end date and time.
struct HistoryRange {
    QDate startDate;
    QTime startTime;
    QDate endDate;
    QTime endTime;
};
