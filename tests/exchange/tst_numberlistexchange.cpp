#include "ExchangeFixture.h"
#include "exchange/ExchangeError.h"
#include "exchange/ExportNumberListXls.h"
#include "exchange/ImportNumberListXls.h"
#include "exchange/NumberListCheck.h"
#include "exchange/SheetCells.h"
#include "exchange/SheetWriter.h"
#include "exchange/Tcustomstringgrid_basis.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

QStringList cells(const StringGridModel& grid, int firstColumn, int lastColumn) {
    QStringList all;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            all << grid.cell(c, r);
    return all;
}

void setEntry(StringGridModel& grid, int row, const QStringList& columns1to7) {
    for (int c = 0; c < columns1to7.size(); ++c)
        grid.setCell(c + 1, row, columns1to7[c]);
}

// A number-list workbook: the header and the given entries from sheet row 2 on.
QString writeList(const ExchangeFixture& f, const QString& a1, const QList<QStringList>& entries) {
    SheetWriter sheet(int(entries.size()) + 1, 8);
    sheet.setText(0, 0, a1);
    for (int j = 0; j < entries.size(); ++j)
        for (int c = 0; c < entries[j].size(); ++c)
            sheet.setText(j + 1, c + 1, entries[j][c]);
    const QString path = f.path("list.xlsx");
    sheet.save(path);
    return path;
}

const QStringList DatedEntry = {"13800000000", "2015/03/06", "08:00", "2015/12/31",
                                "18:30",       "no",         "no"};

} // namespace

class NumberListExchangeTest : public QObject {
    Q_OBJECT
private slots:
    void checkPass_data();
    void checkPass();
    void failureMessage_data();
    void failureMessage();
    void failingEntriesImportNothing();
    void roundTrip_data();
    void roundTrip();
    void shortWorkbookEmptiesEntries();
    void settingsProfileRefused();
    void cancelsChangeNothing();
    void damagedXlsChangesNothing();
    void xlsFormulasImported();
};

void NumberListExchangeTest::checkPass_data() {
    QTest::addColumn<QStringList>("entry"); // sheet columns B..H
    QTest::addColumn<bool>("passes");
    auto with = [](int column, const QString& text) {
        QStringList entry = DatedEntry;
        entry[column - 1] = text;
        return entry;
    };
    QTest::newRow("dates and times") << DatedEntry << true;
    QTest::newRow("one-digit month") << with(2, "2015/3/06") << false;
    QTest::newRow("one-digit end day") << with(4, "2015/12/1") << false;
    QTest::newRow("no range check") << with(2, "2015/13/45") << true;
    QTest::newRow("time without colon") << with(3, "08.30") << true;
    QTest::newRow("minute 75") << with(5, "18:75") << true;
    QTest::newRow("time with seconds") << with(5, "18:30:00") << false;
    QTest::newRow("letter in the day") << with(4, "2015/12/3x") << false;
    QTest::newRow("only positions are read") << with(2, "ab15/03/06") << true;
    QTest::newRow("blank before a digit") << with(2, "2015/ 3/06") << true;
    QTest::newRow("empty start time") << with(3, "") << false;
    QTest::newRow("empty number skipped") << QStringList{"", "junk", "", "", ""} << true;
    QTest::newRow("always skipped") << QStringList{"1", "", "", "", "", "yes", "no"} << true;
    QTest::newRow("delete skipped") << QStringList{"1", "", "", "", "", "no", "yes"} << true;
    QTest::newRow("Yes is not yes") << QStringList{"1", "", "", "", "", "Yes", "no"} << false;
}

void NumberListExchangeTest::checkPass() {
    QFETCH(QStringList, entry);
    QFETCH(bool, passes);
    SheetCells sheet(2, 8);
    for (int c = 0; c < entry.size(); ++c)
        sheet.set(1, c + 1, {entry[c], entry[c]});
    QCOMPARE(NumberListCheck::passes(sheet, 1), passes);
}

void NumberListExchangeTest::failureMessage_data() {
    QTest::addColumn<QVector<int>>("failing");
    QTest::addColumn<QString>("serials");
    QTest::newRow("one") << QVector<int>{3} << "1\nSerial: 3";
    QTest::newRow("three") << QVector<int>{3, 7, 12} << "3\nSerial: 3,7,12";
    QTest::newRow("four") << QVector<int>{3, 7, 12, 20} << "4\nSerial: 3,7,12,....";
}

void NumberListExchangeTest::failureMessage() {
    QFETCH(QVector<int>, failing);
    QFETCH(QString, serials);
    QCOMPARE(NumberListCheck::message(failing),
             "Wrong information on the profile,please correct it and then import again,error:" +
                 serials);
}

// Five bad entries: one box with the count and the first three serials, and
// not a cell of the table changes, not even of the good entries before them.
void NumberListExchangeTest::failingEntriesImportNothing() {
    ExchangeFixture f;
    const QStringList before = cells(f.seam.numberGrid(), 0, 7);
    QList<QStringList> entries(30, DatedEntry);
    for (int j : {3, 7, 12, 20, 25})
        entries[j - 1][1] = "2015/3/6";
    f.dialogs.names << writeList(f, "Serial", entries);
    ImportNumberListXls(f.context);
    QCOMPARE(f.dialogs.messages,
             QStringList{"Wrong information on the profile,please correct it and then import "
                         "again,error:5\nSerial: 3,7,12,...."});
    QCOMPARE(cells(f.seam.numberGrid(), 0, 7), before);
    QVERIFY(f.seam.statuses.isEmpty());
}

void NumberListExchangeTest::roundTrip_data() {
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::newRow("quillon") << false << 3000 << "list"
                             << "list.xlsx";
    // The name is kept, the content is .xlsx all the same, and reading goes by content.
    QTest::newRow("legacy, Chinese .xls name")
        << true << 1000 << QStringLiteral(u"号码.xls") << QStringLiteral(u"号码.xls");
}

// Columns 1..6 come back as written; the Delete marks stay the table's own.
void NumberListExchangeTest::roundTrip() {
    QFETCH(bool, legacy);
    QFETCH(int, entries);
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    const BuildProfile& profile = legacy ? BuildProfile::legacy() : BuildProfile::quillon();
    ExchangeFixture f(profile);
    StringGridModel& source = f.seam.numberGrid();
    setEntry(source, 1, DatedEntry);
    setEntry(source, 2, {"0123", "", "", "", "", "yes", "no"});
    setEntry(source, 3, {"+8613800000000", "x", "", "", "", "no", "yes"});
    setEntry(source, entries,
             {QStringLiteral(u"号码"), "2015/13/45", "08.30", "2099/01/01", "23:59", "no", "no"});
    f.dialogs.names << f.path(chosen);
    ExportNumberListXls(f.context);
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{saved});

    QVERIFY(QRegularExpression("^telinf_R\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d$")
                .match(f.dialogs.offers[0].proposed)
                .hasMatch());
    const QString total = QString::number(entries);
    QCOMPARE(f.seam.statuses.first(), "Save:1/" + total);
    QCOMPARE(f.seam.statuses.at(f.seam.statuses.size() - 2), "Save:" + total + "/" + total);
    QCOMPARE(f.seam.statusText(), QString()); // emptied at once after the save
    QCOMPARE(f.seam.progressLog.size(), entries);
    QCOMPARE(f.seam.progressLog.last(), 100);

    ExchangeFixture g(profile);
    g.seam.numberGrid().setCell(7, 5, "yes");
    const QStringList deleteMarks = cells(g.seam.numberGrid(), 7, 7);
    g.dialogs.names << f.path(saved);
    ImportNumberListXls(g.context);
    QVERIFY(g.dialogs.messages.isEmpty());
    QCOMPARE(cells(g.seam.numberGrid(), 0, 6), cells(source, 0, 6));
    QCOMPARE(cells(g.seam.numberGrid(), 7, 7), deleteMarks);
    QCOMPARE(g.seam.statuses, QStringList{"Import.xls"});
    QCOMPARE(g.seam.progressLog.last(), 100);
}

void NumberListExchangeTest::shortWorkbookEmptiesEntries() {
    ExchangeFixture f;
    setEntry(f.seam.numberGrid(), 2, {"13900000000", "", "", "", "", "yes", "no"});
    f.dialogs.names << writeList(f, "Serial", {{"0123", "", "", "", "", "yes"}});
    ImportNumberListXls(f.context);
    QCOMPARE(f.seam.numberGrid().cell(1, 1), QStringLiteral("0123"));
    QCOMPARE(f.seam.numberGrid().cell(6, 1), QStringLiteral("yes"));
    QCOMPARE(f.seam.numberGrid().cell(1, 2), QString());
    QCOMPARE(f.seam.numberGrid().cell(6, 2), QStringLiteral("no"));
}

void NumberListExchangeTest::settingsProfileRefused() {
    ExchangeFixture f;
    f.dialogs.names << f.path("profile");
    Tcustomstringgrid_basis(f.context).ExportProfile();
    const QStringList before = cells(f.seam.numberGrid(), 0, 7);
    f.dialogs.names << f.path("profile.xlsx");
    ImportNumberListXls(f.context);
    QCOMPARE(f.dialogs.messages, QStringList{"Wrong format of the setting profile"});
    QCOMPARE(cells(f.seam.numberGrid(), 0, 7), before);
}

void NumberListExchangeTest::cancelsChangeNothing() {
    ExchangeFixture f;
    setEntry(f.seam.numberGrid(), 4, DatedEntry);
    const QStringList before = cells(f.seam.numberGrid(), 0, 7);
    ExportNumberListXls(f.context);
    ImportNumberListXls(f.context);
    QCOMPARE(f.dialogs.offers.size(), 2);
    QCOMPARE(f.dialogs.offers[1].folder, f.workingFolder());
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList());
    QVERIFY(f.workingFiles().isEmpty());
    QCOMPARE(cells(f.seam.numberGrid(), 0, 7), before);
    QVERIFY(f.seam.statuses.isEmpty());
}

// A damaged .xls (a record of the wrong size among the active sheet's cells):
// the error names the file and the list stays.
void NumberListExchangeTest::damagedXlsChangesNothing() {
    ExchangeFixture f;
    setEntry(f.seam.numberGrid(), 4, DatedEntry);
    const QStringList before = cells(f.seam.numberGrid(), 0, 7);
    const QString path = f.path(QStringLiteral("list.xls"));
    QVERIFY(QFile::copy(QStringLiteral(QUILLON_FIXTURES "/workbook-damaged.xls"), path));
    f.dialogs.names << path;
    try {
        ImportNumberListXls(f.context);
        QFAIL("imported a damaged workbook");
    } catch (const ExchangeError& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Cannot read the workbook \"%1\": it is damaged").arg(path));
    }
    QCOMPARE(cells(f.seam.numberGrid(), 0, 7), before);
    QVERIFY(f.seam.statuses.isEmpty());
}

// An .xls list made by LibreOffice whose every cell is a formula: the results
// stored beside the formulas are imported, as LibreOffice shows them.
void NumberListExchangeTest::xlsFormulasImported() {
    ExchangeFixture f;
    const QString path = f.path(QStringLiteral("formulas.xls"));
    QVERIFY(QFile::copy(QStringLiteral(QUILLON_FIXTURES "/xls-list.xls"), path));
    f.dialogs.names << path;
    ImportNumberListXls(f.context);
    const StringGridModel& grid = f.seam.numberGrid();
    QCOMPARE(cells(grid, 1, 6).mid(6, 2 * 6),
             QStringList({"+4930555778", "2015/03/06", "08:00", "2015/12/31", "18:30", "no",
                          "13800000001", "", "", "", "", "yes"}));
    QCOMPARE(f.seam.statuses.last(), QStringLiteral("Import.xls"));
}

QTEST_GUILESS_MAIN(NumberListExchangeTest)
#include "tst_numberlistexchange.moc"
