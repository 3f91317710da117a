/*
 * Narrows the history table to the records whose stamps fall strictly inside the pickers' range,
 * ordered by date and then by time. FilterRecords checks the range using full years. It then reads
 * the table rows into records whose date and time cells parse into numeric keys, and tests them
 * against a span built with two-digit years to suit those keys. The matches are counted, copied,
 * sorted and written back over the table's seven columns. An invalid range, no readable row or no
 * match shows a message and leaves the table untouched.
 */
#include "HistoryFilter.h"

#include "Tstatusbar_ctrl.h"
#include "device/DeviceSeam.h"
#include "device/IntegerText.h"
#include "device/StringGridModel.h"
#include "historyinf_r.h"

#include <QDate>
#include <QTime>

#include <utility>
#include <vector>

namespace {

constexpr int HistoryRows = 1000;

using Records = std::vector<historyinf_r>;

// Bounds in the same yymmdd and hhmmss form as a record's DateKey and TimeKey.
struct Span {
    int startDay;
    int startTime;
    int endDay;
    int endTime;
};

// Keys sort in date order: 2024-03-05 gives 20240305 with the full year and 240305 with year 24.
int dayKey(QDate date, int year) {
    return year * 10000 + date.month() * 100 + date.day();
}

// 13:05:09 gives 130509.
int timeKey(QTime time) {
    return time.hour() * 10000 + time.minute() * 100 + time.second();
}

// On the same day the start time must be strictly before the end time, so a zero-length span is
// refused.
bool validRange(const HistoryRange& range) {
    const int s = dayKey(range.startDate, range.startDate.year());
    const int e = dayKey(range.endDate, range.endDate.year());
    return e > s || (e == s && timeKey(range.startTime) < timeKey(range.endTime));
}

// The unit keeps two-digit years, so the span drops the century as well.
Span matchSpan(const HistoryRange& range) {
    return {dayKey(range.startDate, range.startDate.year() % 100), timeKey(range.startTime),
            dayKey(range.endDate, range.endDate.year() % 100), timeKey(range.endTime)};
}

// Both bounds are exclusive. For a span from 240305 120000 to 240307 080000, any time on 240306
// matches, 240305 matches only after 12:00:00 and 240307 only before 08:00:00, and a stamp exactly
// on either bound does not match.
bool matches(const historyinf_r& r, const Span& span) {
    const int d = r.DateKey;
    const int t = r.TimeKey;
    const int s = span.startDay;
    const int e = span.endDay;
    return (s < d && d < e) || (s < d && d == e && t < span.endTime) ||
           (d == s && d < e && t > span.startTime) ||
           (d == s && d == e && span.startTime < t && t < span.endTime);
}

// Three two-digit parts at fixed positions, the last one taken from the end.
bool readKey(const QString& text, int first, int second, qint32& key) {
    // Date "2024-03-05" read at positions 2 and 5 gives 240305, and time "13:05:09" read at 0 and
    // 3 gives 130509. A "null" cell counts as readable and leaves the key as it was.
    if (text == u"null")
        return true;
    int a = 0;
    int b = 0;
    int c = 0;
    if (!IntegerText::tryDecimal(text.mid(first, 2), a) ||
        !IntegerText::tryDecimal(text.mid(second, 2), b) ||
        !IntegerText::tryDecimal(text.right(2), c))
        return false;
    key = a * 10000 + b * 100 + c;
    return true;
}

bool unusable(const QString& cell) {
    return cell.isEmpty() || cell == u"Invalid";
}

bool readCandidate(const StringGridModel& grid, int row, historyinf_r& r) {
    r = historyinf_r::FromRow(grid, row);
    // A row is a candidate only when its number, date and time cells hold text other than
    // "Invalid" and both stamps parse.
    if (unusable(r.No) || unusable(r.Date) || unusable(r.Time))
        return false;
    return readKey(r.Date, 2, 5, r.DateKey) && readKey(r.Time, 0, 3, r.TimeKey);
}

Records collectCandidates(const StringGridModel& grid, Tstatusbar_ctrl& status) {
    Records candidates;
    for (int row = 1; row <= HistoryRows; ++row) {
        historyinf_r r;
        if (readCandidate(grid, row, r))
            candidates.push_back(r);
        status.ShowStatus(QStringLiteral("Records:") + QString::number(int(candidates.size())));
    }
    return candidates;
}

int countMatches(const Records& candidates, const Span& span, Tstatusbar_ctrl& status) {
    // The count comes first so that "No records" can be shown before anything is copied, and so
    // the copy can reserve its exact size.
    int n = 0;
    for (const historyinf_r& r : candidates) {
        status.ShowStatus(QStringLiteral("Search"));
        n += matches(r, span) ? 1 : 0;
    }
    return n;
}

Records copyMatches(const Records& candidates, const Span& span, int n, Tstatusbar_ctrl& status) {
    Records found;
    found.reserve(n);
    for (const historyinf_r& r : candidates) {
        status.ShowStatus(QStringLiteral("Loading"));
        if (matches(r, span))
            found.push_back(r);
    }
    return found;
}

// Two full bubble sorts, date then time within a date: equal stamps keep
// their table order, and the status shows every pass of the first.
void sortByStamp(Records& found, Tstatusbar_ctrl& status) {
    const int n = int(found.size());
    for (int pass = 0; pass < n; ++pass) {
        status.ShowStatus(QStringLiteral("Sort date"));
        for (int i = 0; i + 1 < n; ++i) {
            if (found[i].DateKey > found[i + 1].DateKey)
                std::swap(found[i], found[i + 1]);
        }
    }
    // This pass swaps only neighbours with equal dates, so the date order left by the first pass
    // stays intact.
    for (int pass = 0; pass < n; ++pass) {
        for (int i = 0; i + 1 < n; ++i) {
            if (found[i].DateKey == found[i + 1].DateKey && found[i].TimeKey > found[i + 1].TimeKey)
                std::swap(found[i], found[i + 1]);
        }
    }
}

void writeRows(StringGridModel& grid, const Records& found, Tstatusbar_ctrl& status) {
    // All 1000 rows of the seven columns are emptied first, so rows past the filtered count show
    // nothing; record k lands on row k+1.
    grid.clearCells(1, 7, 1, HistoryRows);
    for (int k = 0; k < int(found.size()); ++k) {
        found[k].ToRow(grid, k + 1);
        status.ShowStatus(QStringLiteral("Records"));
    }
}

} // namespace

void HistoryFilter::FilterRecords(DeviceSeam& seam, Tstatusbar_ctrl& status) {
    const HistoryRange range = seam.historyRange();
    if (!validRange(range)) {
        seam.showMessage(QStringLiteral("Time selection error"));
        return;
    }
    status.ShowStatus(QStringLiteral("Ready to order"));
    StringGridModel& grid = seam.historyGrid();
    const Records candidates = collectCandidates(grid, status);
    if (candidates.empty()) {
        seam.showMessage(QStringLiteral("No correct records"));
        return;
    }
    const Span span = matchSpan(range);
    const int n = countMatches(candidates, span, status);
    if (n == 0) {
        seam.showMessage(QStringLiteral("No records"));
        return;
    }
    Records found = copyMatches(candidates, span, n, status);
    sortByStamp(found, status);
    writeRows(grid, found, status);
}
