#include "ExchangeFixture.h"
#include "exchange/Tcustomstringgrid_basis.h"
#include "exchange/Tcustomstringgrid_his.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

QStringList cells(const StringGridModel& grid) {
    QStringList all;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.columns(); ++c)
            all << grid.cell(c, r);
    return all;
}

void fillRecords(StringGridModel& grid, int count) {
    for (int r = 1; r <= count; ++r) {
        const QStringList texts = {
            QString::number(r + 100),  "2015/03/06", "15:01:01", "13800000000", "Open",
            QStringLiteral(u"管理员"), "a,b"};
        for (int c = 0; c < texts.size(); ++c)
            grid.setCell(c + 1, r, texts[c]);
    }
}

} // namespace

class HistoryExchangeTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void loadTakesAnyWorkbook();
    void cancelsChangeNothing();
};

void HistoryExchangeTest::roundTrip_data() {
    QTest::addColumn<bool>("legacy");
    QTest::newRow("quillon") << false;
    QTest::newRow("legacy") << true;
}

void HistoryExchangeTest::roundTrip() {
    QFETCH(bool, legacy);
    const BuildProfile& profile = legacy ? BuildProfile::legacy() : BuildProfile::quillon();
    ExchangeFixture f(profile);
    fillRecords(f.seam.historyGrid(), 1000);
    f.dialogs.names << f.path("history");
    Tcustomstringgrid_his(f.context).ExportHistoryXls();

    QVERIFY(QRegularExpression("^hisinf_R\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d$")
                .match(f.dialogs.offers[0].proposed)
                .hasMatch());
    QCOMPARE(f.seam.statuses.size(), 1001);
    QCOMPARE(f.seam.statuses.first(), QStringLiteral("historical information records:0/1000"));
    QCOMPARE(f.seam.statuses.last(), QStringLiteral("historical information records:1000/1000"));
    // No progress for the header row; 0 up to row 9, 1 from row 10.
    QCOMPARE(f.seam.progressLog.size(), 1000);
    QCOMPARE(f.seam.progressLog[8], 0);
    QCOMPARE(f.seam.progressLog[9], 1);
    QCOMPARE(f.seam.progressLog.last(), 100);

    ExchangeFixture g(profile);
    g.dialogs.names << f.path("history.xlsx");
    Tcustomstringgrid_his(g.context).LoadHistoryXls();
    QCOMPARE(cells(g.seam.historyGrid()), cells(f.seam.historyGrid()));
    QVERIFY(g.seam.statuses.isEmpty());
    QVERIFY(g.seam.progressLog.isEmpty());
}

// No header is examined: a settings profile loads too, and every cell the
// sheet has no value for is emptied, while serials and headers stay.
void HistoryExchangeTest::loadTakesAnyWorkbook() {
    ExchangeFixture f;
    f.dialogs.names << f.path("profile");
    Tcustomstringgrid_basis(f.context).ExportProfile();
    StringGridModel& history = f.seam.historyGrid();
    fillRecords(history, 30);
    f.dialogs.names << f.path("profile.xlsx");
    Tcustomstringgrid_his(f.context).LoadHistoryXls();
    QCOMPARE(f.dialogs.offers[1].folder, f.workingFolder());
    QCOMPARE(history.cell(1, 1), f.seam.settingsGrid().cell(1, 1));
    QCOMPARE(history.cell(2, 22), f.seam.settingsGrid().cell(2, 22));
    QCOMPARE(history.cell(3, 1), QString());
    QCOMPARE(history.cell(1, 23), QString());
    QCOMPARE(history.cell(0, 23), QStringLiteral("23"));
    QCOMPARE(history.cell(1, 0), QStringLiteral("No."));
}

void HistoryExchangeTest::cancelsChangeNothing() {
    ExchangeFixture f;
    fillRecords(f.seam.historyGrid(), 5);
    const QStringList before = cells(f.seam.historyGrid());
    Tcustomstringgrid_his exchange(f.context);
    exchange.ExportHistoryXls();
    exchange.LoadHistoryXls();
    QCOMPARE(f.dialogs.offers.size(), 2);
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList());
    QVERIFY(f.workingFiles().isEmpty());
    QCOMPARE(cells(f.seam.historyGrid()), before);
    QVERIFY(f.seam.statuses.isEmpty());
    QVERIFY(f.seam.progressLog.isEmpty());
}

QTEST_GUILESS_MAIN(HistoryExchangeTest)
#include "tst_historyexchange.moc"
