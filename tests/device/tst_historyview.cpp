/*
 * Checks the history tab's compaction, clearing and date filter against an in-memory grid held by
 * a RecordingSeam, looking at the rows, serials, message boxes and status texts they leave.
 * HistoryView writes each record as seven cells. verifyHolds rebuilds the expected table in a
 * second view and compares all 1000 rows with it, so a row left behind, doubled or moved only in
 * part fails. The filter takes its bounds from the seam's range and reports through a
 * Tstatusbar_ctrl built on the same seam, which records the status texts in order.
 */
#include "device/BuildProfile.h"
#include "device/HistoryCompaction.h"
#include "device/HistoryFilter.h"
#include "device/StringGridModel.h"
#include "device/Tstatusbar_ctrl.h"
#include "support/RecordingSeam.h"

#include <QDateTime>
#include <QtTest>

#include <algorithm>

namespace {

// The history tab in memory. A record is given as "No;Date;Time"; its other
// four cells are derived from No so that a row moved in pieces shows.
struct HistoryView {
    // Every helper reads and writes the seam's history grid, so the code under test and the checks
    // see the same cells.
    StringGridModel& grid() { return seam.historyGrid(); }

    // Columns 1 to 7 take No, Date and Time, then the four texts derived from No. Column 0 is
    // never written here, so verifyHolds can check that the code under test kept each row's
    // serial. A record with fewer parts gets empty cells, because QStringList::value returns an
    // empty string past the end.
    void setRecord(int row, const QString& record) {
        const QStringList parts = record.split(u';');
        const QString no = parts.value(0);
        const QStringList cells = {no,
                                   parts.value(1),
                                   parts.value(2),
                                   "From" + no,
                                   "Action" + no,
                                   "Executant" + no,
                                   "Content" + no};
        for (int column = 1; column <= 7; ++column)
            grid().setCell(column, row, cells[column - 1]);
    }
    void setRecords(const QStringList& records) {
        // Records fill from row 1, the first row verifyHolds looks at.
        for (int i = 0; i < records.size(); ++i)
            setRecord(i + 1, records[i]);
    }
    QStringList rowCells(int row) {
        QStringList cells;
        for (int column = 1; column <= 7; ++column)
            cells << grid().cell(column, row);
        return cells;
    }
    // The table holds exactly these records from row 1 on, each row whole,
    // the rest empty, and every serial in place.
    void verifyHolds(const QStringList& records) {
        // A fresh view holding only the expected records is the reference; rows beyond them are
        // empty there, so any leftover row shows.
        HistoryView expected;
        expected.setRecords(records);
        // The check runs to row 1000, so a record set in the last row must have moved or gone.
        for (int row = 1; row <= 1000; ++row) {
            QCOMPARE(rowCells(row), expected.rowCells(row));
            QCOMPARE(grid().cell(0, row), QString::number(row));
        }
    }
    void filter(const QDateTime& start, const QDateTime& end) {
        // The range is split into the four parts the seam holds: start date, start time, end date
        // and end time.
        seam.range = {start.date(), start.time(), end.date(), end.time()};
        HistoryFilter::FilterRecords(seam, status);
    }

    RecordingSeam seam{BuildProfile::quillon()};
    Tstatusbar_ctrl status{seam};
};

QDateTime at(const char* stamp) {
    // A stamp not in exactly this form gives an invalid QDateTime.
    return QDateTime::fromString(QString::fromLatin1(stamp), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The statuses of a scan whose candidates fill the first rows.
QStringList scanned(int candidates) {
    // Worked example: scanned(6) gives "Ready to order" and then "Records:1" to "Records:6". For
    // scanned(0), std::min starts the loop at 0 and gives a single "Records:0".
    QStringList statuses = {QStringLiteral("Ready to order")};
    for (int n = std::min(candidates, 1); n <= candidates; ++n)
        statuses << QStringLiteral("Records:%1").arg(n);
    return statuses;
}

// The status texts that follow the scan when some record falls in the range.
const QStringList Found = {"Search", "Loading", "Sort date", "Records"};

// R2 and R6 share one stamp so the order of ties shows; R3 is one second before them, and R5 lies
// in 2099.
const QString R1 = QStringLiteral("1;2015-03-05;07:26:12");
const QString R2 = QStringLiteral("2;2015-03-06;08:00:00");
const QString R3 = QStringLiteral("3;2015-03-06;07:59:59");
const QString R4 = QStringLiteral("4;2015-03-04;23:00:00");
const QString R5 = QStringLiteral("5;2099-06-01;12:00:00");
const QString R6 = QStringLiteral("6;2015-03-06;08:00:00");
const QStringList Table = {R1, R2, R3, R4, R5, R6};

} // namespace

class TestHistoryView : public QObject {
    Q_OBJECT

private slots:
    void compactionKeepsNumberedRecordsBefore2080();
    void clearEmptiesDataColumns();
    void filter_data();
    void filter();
    void filterOfFilterNarrowsOnly();
};

void TestHistoryView::compactionKeepsNumberedRecordsBefore2080() {
    HistoryView view;
    // Kept are R1, the 2079 record and R2. Dropped are the row with no No, the 2080 record, the
    // row with empty stamps and the row with unreadable stamps.
    view.setRecords({R1, ";2015-03-06;08:00:00", "3;2079-12-31;23:59:59", "4;2080-01-01;00:00:00",
                     "5;;", "6;Invalid;Invalid", R2});
    // A record in the very last row must also move up, here to row 4 after R2.
    view.setRecord(1000, QStringLiteral("1000;2015-01-01;00:00:00"));

    HistoryCompaction::CompactRows(view.grid());

    view.verifyHolds({R1, "3;2079-12-31;23:59:59", R2, "1000;2015-01-01;00:00:00"});
    // Compaction by itself posts no status text.
    QVERIFY(view.seam.statuses.isEmpty());
}

void TestHistoryView::clearEmptiesDataColumns() {
    HistoryView view;
    view.setRecords(Table);
    // Row 1000 is filled too, so the clear must reach the last row.
    view.setRecord(1000, R1);

    HistoryCompaction::ClearRows(view.grid());

    // With no records expected, every data cell of rows 1 to 1000 must be empty while column 0
    // keeps its serials.
    view.verifyHolds({});
}

void TestHistoryView::filter_data() {
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("statuses");

    const QString noRecords = QStringLiteral("No records");
    const QString noCandidates = QStringLiteral("No correct records");
    const QString rangeError = QStringLiteral("Time selection error");
    // The statuses when all six rows are candidates but none lies in range: the scan, then
    // "Search" alone.
    const QStringList searched = scanned(6) << "Search";

    // A range error leaves the table and the statuses untouched. Start must lie strictly before
    // end, to the second, whether the end falls on an earlier day or at an earlier time of the
    // same day.
    QTest::newRow("same second") << Table << at("2015-03-06 08:00:00") << at("2015-03-06 08:00:00")
                                 << Table << rangeError << QStringList{};
    QTest::newRow("end day before start day")
        << Table << at("2015-03-07 00:00:00") << at("2015-03-06 23:59:59") << Table << rangeError
        << QStringList{};
    QTest::newRow("same day, end time earlier")
        << Table << at("2015-03-06 08:00:01") << at("2015-03-06 08:00:00") << Table << rangeError
        << QStringList{};
    // Both bounds are exclusive. Here R2 and R6 sit on the start bound; in the next row R3 sits on
    // the start bound and R2 and R6 on the end bound. So nothing matches and the table stays, with
    // "No records".
    QTest::newRow("one-second span") << Table << at("2015-03-06 08:00:00")
                                     << at("2015-03-06 08:00:01") << Table << noRecords << searched;
    QTest::newRow("stamps at both bounds")
        << Table << at("2015-03-06 07:59:59") << at("2015-03-06 08:00:00") << Table << noRecords
        << searched;
    // One second wider on each side takes R3, R2 and R6, sorted by stamp, with the tied R2 and R6
    // left in table order.
    QTest::newRow("one second inside both bounds")
        << Table << at("2015-03-06 07:59:58") << at("2015-03-06 08:00:01")
        << QStringList{R3, R2, R6} << QString() << scanned(6) + Found;
    // All of March 2015 takes every record but R5, with R4 of the 4th first.
    QTest::newRow("days sorted, equal stamps in table order")
        << Table << at("2015-03-01 00:00:00") << at("2015-03-31 00:00:00")
        << QStringList{R4, R1, R3, R2, R6} << QString() << scanned(6) + Found;
    // A start at 07:26:11 takes R1 of 07:26:12, while a start on that very second excludes it. The
    // end-day rows show the same with R3 at the end bound.
    QTest::newRow("start day, one second after")
        << Table << at("2015-03-05 07:26:11") << at("2015-03-06 07:00:00") << QStringList{R1}
        << QString() << scanned(6) + Found;
    QTest::newRow("start day, at the second")
        << Table << at("2015-03-05 07:26:12") << at("2015-03-06 07:00:00") << Table << noRecords
        << searched;
    QTest::newRow("end day, one second before")
        << Table << at("2015-03-05 12:00:00") << at("2015-03-06 08:00:00") << QStringList{R3}
        << QString() << scanned(6) + Found;
    QTest::newRow("end day, at the second")
        << Table << at("2015-03-05 12:00:00") << at("2015-03-06 07:59:59") << Table << noRecords
        << searched;
    // A range from 1999 to 2000 misses even R5 of 2099 yet gives no range error, while a range
    // within 1999 takes R5. As these rows show, stamps are matched by their two-digit years.
    QTest::newRow("centuries differ")
        << Table << at("1999-12-31 00:00:00") << at("2000-01-02 00:00:00") << Table << noRecords
        << searched;
    QTest::newRow("two-digit years")
        << Table << at("1999-01-01 00:00:00") << at("1999-12-31 00:00:00") << QStringList{R5}
        << QString() << scanned(6) + Found;
    // No rows means no candidates: a single "Records:0", the box "No correct records" and a table
    // still empty.
    QTest::newRow("empty table") << QStringList{} << at("2015-03-01 00:00:00")
                                 << at("2015-03-31 00:00:00") << QStringList{} << noCandidates
                                 << scanned(0);
    // Each row fails in one way: a No that is no integer, an unreadable date or time, an empty No
    // or time, hour 100, or a date without leading zeros. None is a candidate, and all stay in
    // place.
    const QStringList unusable = {
        "Invalid;2015-03-06;08:00:00", "7;Invalid;08:00:00", "8;2015-03-06;Invalid",
        ";2015-03-06;08:00:00",        "9;2015-03-06;",      "10;2015-03-06;100:05:03",
        "11;2015-3-6;08:00:00"};
    QTest::newRow("unusable rows only")
        << unusable << at("2015-03-01 00:00:00") << at("2015-03-31 00:00:00") << unusable
        << noCandidates << scanned(0);
    // The text null in both stamp cells still counts as a candidate, giving "Records:1", yet lies
    // in no range.
    QTest::newRow("null stamps count but never match")
        << QStringList{"12;null;null"} << at("2015-03-01 00:00:00") << at("2015-03-31 00:00:00")
        << QStringList{"12;null;null"} << noRecords << scanned(1) + QStringList{"Search"};
    // The leading unusable row leaves "Records:0" and the middle one adds no count, so the two
    // candidates give "Records:1" and "Records:2". R4 of the 4th sorts before R3.
    QTest::newRow("skipped row between candidates")
        << QStringList{"Invalid;2015-03-06;08:00:00", R3, "7;2015-03-06;", R4}
        << at("2015-03-01 00:00:00") << at("2015-03-31 00:00:00") << QStringList{R4, R3}
        << QString()
        << QStringList{"Ready to order", "Records:0", "Records:1", "Records:2"} + Found;
}

void TestHistoryView::filter() {
    QFETCH(QStringList, table);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QStringList, result);
    QFETCH(QString, message);
    QFETCH(QStringList, statuses);
    HistoryView view;
    view.setRecords(table);

    view.filter(start, end);

    view.verifyHolds(result);
    // An empty expected message means no box was shown at all.
    QCOMPARE(view.seam.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(view.seam.statuses, statuses);
}

void TestHistoryView::filterOfFilterNarrowsOnly() {
    HistoryView view;
    view.setRecords(Table);
    view.setRecord(1000, QStringLiteral("7;2015-03-06;07:00:00"));

    // The first filter keeps only the record from row 1000, moved to row 1. The wider second
    // filter finds that record again; it cannot bring back rows the first removed, and it shows no
    // box.
    view.filter(at("2015-03-06 00:00:00"), at("2015-03-06 07:59:59"));
    view.verifyHolds({"7;2015-03-06;07:00:00"});
    view.filter(at("2015-01-01 00:00:00"), at("2015-12-31 00:00:00"));

    view.verifyHolds({"7;2015-03-06;07:00:00"});
    QVERIFY(view.seam.messages.isEmpty());
}

QTEST_GUILESS_MAIN(TestHistoryView)
#include "tst_historyview.moc"
