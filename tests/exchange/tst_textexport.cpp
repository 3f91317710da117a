#include "ExchangeFixture.h"
#include "SmallDisk.h"
#include "device/AnsiCodePage.h"
#include "exchange/ExchangeError.h"
#include "exchange/ExportNumberListCsv.h"
#include "exchange/Tcustomstringgrid_his.h"
#include "exchange/TextExport.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString Stamp = QStringLiteral("\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d");

void exportHistory(ExchangeFixture& f) {
    Tcustomstringgrid_his(f.context).ExportHistoryCsv();
}

void fillHistoryRow(StringGridModel& grid, int row, const QStringList& texts) {
    for (int c = 0; c < texts.size(); ++c)
        grid.setCell(c + 1, row, texts[c]);
}

} // namespace

class TextExportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AnsiCodePage::select(QStringLiteral("GBK")); }

    void historyFileBytes();
    void numberListFile_data();
    void numberListFile();
    void dialogOffersStampedName_data();
    void dialogOffersStampedName();
    void emptyHistoryGivesEmptyFile();
    void cancelWritesNothing();
    void chosenNameKeptAndReplacedWithoutAsking();
    void failedWriteLeavesNoFile_data();
    void failedWriteLeavesNoFile();
    void fullDiskGivesSystemReason_data();
    void fullDiskGivesSystemReason();
};

// A comma inside a cell adds a field, nothing is quoted, GBK without a BOM,
// CRLF after the last line too, and a row without a record number is left out.
void TextExportTest::historyFileBytes() {
    ExchangeFixture f;
    StringGridModel& history = f.seam.historyGrid();
    fillHistoryRow(
        history, 1,
        {"12", "2015/03/06", "15:01:01", QStringLiteral(u"中文"), "Open", "+8613800000000", "a,b"});
    fillHistoryRow(history, 2, {"", "2015/03/07", "", "", "", "", "skipped"});
    // What GBK cannot hold is a '?' a UTF-16 unit, never Ctrl-Z (0x1A).
    fillHistoryRow(history, 3, {"13", "", "", QStringLiteral(u"门ก😀")});
    f.dialogs.names << f.path("history.cvs");
    exportHistory(f);

    QCOMPARE(ExchangeFixture::bytes(f.path("history.cvs")),
             QByteArray("1,12,2015/03/06,15:01:01,\xD6\xD0\xCE\xC4,Open,+8613800000000,a,b,,\r\n"
                        "3,13,,,\xC3\xC5???,,,,,\r\n"));
    QCOMPARE(f.seam.statuses, QStringList({"Export.csv:0/1000", "Export.csv:2/1000"}));
    QCOMPARE(f.seam.progressLog, QVector<int>({0, 0}));
}

void TextExportTest::numberListFile_data() {
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("lastStatus");
    QTest::newRow("quillon") << false << 3000 << "Export.csv:2999/3000";
    QTest::newRow("legacy") << true << 1000 << "Export.csv:999/1000";
}

// Quillon writes where the dialog says; QuillonLegacy straight into the
// working folder, without a dialog and without an extension.
void TextExportTest::numberListFile() {
    QFETCH(bool, legacy);
    QFETCH(int, lines);
    QFETCH(QString, lastStatus);
    ExchangeFixture f(legacy ? BuildProfile::legacy() : BuildProfile::quillon());
    const QStringList entry = {"17",         "13800000000", "2015/03/06", "08:00",
                               "2015/12/31", "18:30",       "no",         "no"};
    for (int c = 1; c < 8; ++c)
        f.seam.numberGrid().setCell(c, 17, entry[c]);
    f.dialogs.names << f.path("list.cvs");
    ExportNumberListCsv(f.context);

    QString written = f.path("list.cvs");
    if (legacy) {
        QVERIFY(f.dialogs.offers.isEmpty());
        QCOMPARE(f.workingFiles().size(), 1);
        QVERIFY(
            QRegularExpression("^telinf_CSV" + Stamp + "$").match(f.workingFiles()[0]).hasMatch());
        written = f.workingFolder() + f.workingFiles()[0];
    }
    const QList<QByteArray> file = ExchangeFixture::bytes(written).split('\n');
    QCOMPARE(file.size(), lines + 1);
    QCOMPARE(file.first(), QByteArray("1,,,,,,no,no,,\r"));
    QCOMPARE(file[16], QByteArray("17,13800000000,2015/03/06,08:00,2015/12/31,18:30,no,no,,\r"));
    QCOMPARE(file.last(), QByteArray());
    QCOMPARE(f.seam.statuses.first(), QStringLiteral("Export.csv:0/%1").arg(lines));
    QCOMPARE(f.seam.statuses.last(), lastStatus);
    // r * 100 div RowCount never reaches 100, so the bar stays for the status timer.
    QCOMPARE(f.seam.progressLog.last(), 99);
    QVERIFY(f.seam.progressVisible());
}

void TextExportTest::dialogOffersStampedName_data() {
    QTest::addColumn<bool>("history");
    QTest::newRow("number list") << false;
    QTest::newRow("history") << true;
}

void TextExportTest::dialogOffersStampedName() {
    QFETCH(bool, history);
    ExchangeFixture f;
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    history ? exportHistory(f) : ExportNumberListCsv(f.context);
    const QDateTime after = QDateTime::currentDateTime();

    QCOMPARE(f.dialogs.offers.size(), 1);
    const FakeDialogs::Offer offer = f.dialogs.offers[0];
    QCOMPARE(offer.folder, f.workingFolder());
    QCOMPARE(offer.filter, QStringLiteral("CVS file (*.cvs *.cvs);;(*.*) (*)"));
    const QString prefix = history ? "hisinf_CSV" : "telinf_CSV";
    const auto match =
        QRegularExpression("^" + prefix + "(" + Stamp + ")\\.cvs$").match(offer.proposed);
    QVERIFY2(match.hasMatch(), qPrintable(offer.proposed));
    const QDateTime stamp = QDateTime::fromString(match.captured(1), "yyyy-MM-dd_HH-mm-ss");
    QVERIFY(stamp >= before && stamp <= after);
}

void TextExportTest::emptyHistoryGivesEmptyFile() {
    ExchangeFixture f;
    f.dialogs.names << f.path("empty.cvs");
    exportHistory(f);
    QVERIFY(QFile::exists(f.path("empty.cvs")));
    QCOMPARE(QFileInfo(f.path("empty.cvs")).size(), 0);
    QVERIFY(f.seam.statuses.isEmpty());
}

void TextExportTest::cancelWritesNothing() {
    ExchangeFixture f;
    f.seam.historyGrid().setCell(1, 1, "12");
    ExportNumberListCsv(f.context);
    exportHistory(f);
    QCOMPARE(f.dialogs.offers.size(), 2);
    QVERIFY(!f.seam.statuses.isEmpty()); // the lines were built before the dialog
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList());
    QVERIFY(f.workingFiles().isEmpty());
}

// No extension is added, and an existing file is replaced with no question.
void TextExportTest::chosenNameKeptAndReplacedWithoutAsking() {
    ExchangeFixture f;
    const QString path = f.path("history");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    f.seam.historyGrid().setCell(1, 1, "12");
    f.dialogs.names << path;
    exportHistory(f);
    QCOMPARE(ExchangeFixture::bytes(path), QByteArray("1,12,,,,,,,,\r\n"));
    QVERIFY(f.dialogs.replaceAsked.isEmpty());
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList({"history"}));
}

void TextExportTest::failedWriteLeavesNoFile_data() {
    QTest::addColumn<bool>("legacy");
    QTest::newRow("chosen folder missing") << false;
    QTest::newRow("legacy without working folder") << true;
}

void TextExportTest::failedWriteLeavesNoFile() {
    QFETCH(bool, legacy);
    ExchangeFixture f(legacy ? BuildProfile::legacy() : BuildProfile::quillon(), false);
    f.dialogs.names << f.path("missing/list.cvs");
    try {
        ExportNumberListCsv(f.context);
        QFAIL("the export reported no error");
    } catch (const ExchangeError& error) {
        const QString expected =
            legacy ? f.workingFolder() + "telinf_CSV" : f.path("missing/list.cvs");
        QVERIFY2(error.message().startsWith("Cannot create file \"" + expected),
                 qPrintable(error.message()));
    }
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TextExportTest::fullDiskGivesSystemReason_data() {
    QTest::addColumn<int>("filler");
    QTest::addColumn<int>("lines");
    QTest::newRow("large file") << 0 << 3000;
    QTest::newRow("small file, little room left") << 60 * 1024 << 100;
}

// The system's own words reach the box, and the old file stays whole.
void TextExportTest::fullDiskGivesSystemReason() {
    QFETCH(int, filler);
    QFETCH(int, lines);
    SmallDisk disk;
    if (!disk.isMounted())
        QSKIP("mounting a small tmpfs needs root");
    const QString path = disk.filePath(QStringLiteral("list.cvs"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old lines\r\n");
    old.close();
    QFile room(disk.filePath(QStringLiteral("filler")));
    QVERIFY(room.open(QIODevice::WriteOnly));
    QCOMPARE(room.write(QByteArray(filler, 'x')), qint64(filler));
    room.close();
    try {
        TextExport::write(path, QStringList(lines, QString(40, QLatin1Char('1'))));
        QFAIL("the export reported no error");
    } catch (const ExchangeError& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Cannot write file \"%1\". No space left on device").arg(path));
    }
    QCOMPARE(ExchangeFixture::bytes(path), QByteArray("old lines\r\n"));
    QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"filler", "list.cvs"}));
}

QTEST_GUILESS_MAIN(TextExportTest)
#include "tst_textexport.moc"
