#include "ExchangeFixture.h"
#include "device/ConversionError.h"
#include "exchange/SheetWriter.h"
#include "exchange/Tcustomstringgrid_basis.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

using Choice = SettingsChoices::Choice;

QStringList cells(const StringGridModel& grid) {
    QStringList all;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.columns(); ++c)
            all << grid.cell(c, r);
    return all;
}

QVector<int> indexes(const SettingsChoices& choices) {
    QVector<int> all;
    for (int c = 0; c < SettingsChoices::Count; ++c)
        all << choices.index(Choice(c));
    return all;
}

// A profile as the export writes it, with A1 and the choice cell B4 as given.
QString writeProfile(const ExchangeFixture& f, const QString& a1, const QString& b4) {
    SheetWriter sheet(23, 3);
    sheet.setText(0, 0, a1);
    for (int r = 1; r <= 22; ++r) {
        sheet.setText(r, 1, QStringLiteral("value %1").arg(r));
        sheet.setText(r, 2, QStringLiteral("description %1").arg(r));
    }
    for (int c = 1; c < SettingsChoices::Count; ++c)
        sheet.setText(SettingsChoices::tableRow(Choice(c)), 1, QStringLiteral("0:item"));
    sheet.setText(3, 1, b4);
    const QString path = f.path("profile.xlsx");
    sheet.save(path);
    return path;
}

const QVector<int> RowProgress = {0,  4,  9,  13, 18, 22, 27, 31, 36, 40, 45, 50,
                                  54, 59, 63, 68, 72, 77, 81, 86, 90, 95, 100};

} // namespace

class ProfileExchangeTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void headerRefused_data();
    void headerRefused();
    void choiceCell_data();
    void choiceCell();
    void cancelsChangeNothing();
    void replaceAskedOnFinalName_data();
    void replaceAskedOnFinalName();
};

void ProfileExchangeTest::roundTrip_data() {
    QTest::addColumn<bool>("legacy");
    QTest::newRow("quillon") << false;
    QTest::newRow("legacy") << true;
}

// Texts such as "0123" and "+86..." come back as typed; the choice rows come
// back as the combo boxes' texts, and a choice without selection stays without.
void ProfileExchangeTest::roundTrip() {
    QFETCH(bool, legacy);
    const BuildProfile& profile = legacy ? BuildProfile::legacy() : BuildProfile::quillon();
    ExchangeFixture f(profile);
    StringGridModel& grid = f.seam.settingsGrid();
    grid.setCell(1, 1, "0123");
    grid.setCell(1, 2, "+8613800000000");
    grid.setCell(2, 20, QStringLiteral(u"描述, with a comma"));
    const QVector<int> chosen = {1, 0, 1, 0, 3, -1};
    for (int c = 0; c < SettingsChoices::Count; ++c)
        f.seam.choices().setIndex(Choice(c), chosen[c]);
    f.dialogs.names << f.path("profile");
    Tcustomstringgrid_basis(f.context).ExportProfile();

    QCOMPARE(f.dialogs.offers.size(), 1);
    QCOMPARE(f.dialogs.offers[0].folder, f.workingFolder());
    QCOMPARE(f.dialogs.offers[0].filter, QStringLiteral("EXCEL file (*.xlsx *.xls);;(*.*) (*)"));
    QVERIFY(QRegularExpression("^basicinf_R\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d$")
                .match(f.dialogs.offers[0].proposed)
                .hasMatch());
    QCOMPARE(f.seam.statuses, QStringList{"Save profile"});
    QCOMPARE(f.seam.progressLog, RowProgress);
    QVERIFY(QFile::exists(f.path("profile.xlsx")));

    ExchangeFixture g(profile);
    g.dialogs.names << f.path("profile.xlsx");
    Tcustomstringgrid_basis(g.context).ImportProfile();
    QStringList expected = cells(grid);
    for (int c = 0; c < SettingsChoices::Count; ++c)
        expected[SettingsChoices::tableRow(Choice(c)) * 3 + 1] = f.seam.choices().text(Choice(c));
    QCOMPARE(cells(g.seam.settingsGrid()), expected);
    QCOMPARE(indexes(g.seam.choices()), chosen);
    QCOMPARE(g.dialogs.offers[0].filter, QStringLiteral("EXCEL file (*.xls *.xlsx);;(*.*) (*)"));
    QCOMPARE(g.seam.statuses, QStringList{"Load profile"});
    QCOMPARE(g.seam.progressLog, RowProgress.mid(1));
}

void ProfileExchangeTest::headerRefused_data() {
    QTest::addColumn<QString>("a1");
    QTest::newRow("lower case") << "items";
    QTest::newRow("trailing blank") << "Items ";
    QTest::newRow("number list") << "Serial";
}

void ProfileExchangeTest::headerRefused() {
    QFETCH(QString, a1);
    ExchangeFixture f;
    const QStringList before = cells(f.seam.settingsGrid());
    const QVector<int> chosen = indexes(f.seam.choices());
    f.dialogs.names << writeProfile(f, a1, "1:NO");
    Tcustomstringgrid_basis(f.context).ImportProfile();
    QCOMPARE(f.dialogs.messages, QStringList{"Wrong format of the setting profile"});
    QCOMPARE(cells(f.seam.settingsGrid()), before);
    QCOMPARE(indexes(f.seam.choices()), chosen);
}

void ProfileExchangeTest::choiceCell_data() {
    QTest::addColumn<QString>("b4");
    QTest::addColumn<int>("index"); // -2: refused, nothing imported
    QTest::newRow("item text") << "1:NO" << 1;
    QTest::newRow("digit past the last item") << "5:x" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("not a digit") << "x" << -2;
}

void ProfileExchangeTest::choiceCell() {
    QFETCH(QString, b4);
    QFETCH(int, index);
    ExchangeFixture f;
    f.seam.choices().setIndex(SettingsChoices::Din1Type, 0);
    const QStringList before = cells(f.seam.settingsGrid());
    f.dialogs.names << writeProfile(f, "Items", b4);
    try {
        Tcustomstringgrid_basis(f.context).ImportProfile();
        QVERIFY(index != -2);
        QCOMPARE(f.seam.choices().index(SettingsChoices::Din1Type), index);
        QCOMPARE(f.seam.settingsGrid().cell(1, 3), b4);
        QCOMPARE(f.seam.settingsGrid().cell(2, 22), QStringLiteral("description 22"));
        QCOMPARE(f.seam.choices().index(SettingsChoices::NotifyOff), 0);
    } catch (const ConversionError& error) {
        QCOMPARE(index, -2);
        QCOMPARE(error.message(), QStringLiteral("'x' is not a valid integer value"));
        QCOMPARE(cells(f.seam.settingsGrid()), before);
        QCOMPARE(f.seam.choices().index(SettingsChoices::Din1Type), 0);
        QVERIFY(f.seam.statuses.isEmpty());
    }
}

void ProfileExchangeTest::cancelsChangeNothing() {
    ExchangeFixture f;
    f.seam.choices().setIndex(SettingsChoices::NotifyOn, 2);
    const QStringList before = cells(f.seam.settingsGrid());
    Tcustomstringgrid_basis exchange(f.context);
    exchange.ExportProfile();
    exchange.ImportProfile();
    QCOMPARE(f.dialogs.offers.size(), 2);
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList());
    QVERIFY(f.workingFiles().isEmpty());
    QCOMPARE(cells(f.seam.settingsGrid()), before);
    QCOMPARE(f.seam.choices().index(SettingsChoices::NotifyOn), 2);
    QVERIFY(f.seam.statuses.isEmpty());
}

void ProfileExchangeTest::replaceAskedOnFinalName_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("replaced") << true;
    QTest::newRow("kept") << false;
}

// The question is about the file the workbook would really replace, the
// chosen name with ".xlsx" added.
void ProfileExchangeTest::replaceAskedOnFinalName() {
    QFETCH(bool, replace);
    ExchangeFixture f;
    QFile old(f.path("profile.xlsx"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    f.dialogs.names << f.path("profile");
    f.dialogs.replace = replace;
    Tcustomstringgrid_basis(f.context).ExportProfile();
    QCOMPARE(f.dialogs.replaceAsked, QStringList{f.path("profile.xlsx")});
    QCOMPARE(ExchangeFixture::bytes(f.path("profile.xlsx")) == "old", !replace);
    QCOMPARE(f.seam.statuses.isEmpty(), !replace);
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{"profile.xlsx"});
}

QTEST_GUILESS_MAIN(ProfileExchangeTest)
#include "tst_profileexchange.moc"
