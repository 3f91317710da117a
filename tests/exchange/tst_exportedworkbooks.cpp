#include "ExchangeFixture.h"
#include "OpenpyxlReader.h"
#include "exchange/ExportNumberListXls.h"
#include "exchange/Tcustomstringgrid_basis.h"
#include "exchange/Tcustomstringgrid_his.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

enum class Export { Profile, NumberList, History };

// "value|format" of a cell; a missing cell reads "-".
QString cell(const QJsonObject& book, const QString& reference) {
    for (const QJsonValue& value : book.value(QStringLiteral("cells")).toArray()) {
        const QJsonArray found = value.toArray();
        if (found.at(0).toString() == reference)
            return found.at(1).toString() + "|" + found.at(2).toString();
    }
    return QStringLiteral("-");
}

} // namespace

// The three workbook exports as another reader sees them: texts where the
// operations put them, the text format where they set it, and the widths.
class ExportedWorkbooksTest : public QObject {
    Q_OBJECT
private slots:
    void asAnotherReaderSeesThem_data();
    void asAnotherReaderSeesThem();
};

void ExportedWorkbooksTest::asAnotherReaderSeesThem_data() {
    QTest::addColumn<Export>("which");
    QTest::addColumn<QStringList>("cells");  // "reference=value|format"
    QTest::addColumn<QStringList>("widths"); // "column=stored width"
    QTest::newRow("settings profile")
        << Export::Profile
        << QStringList{"A1=Items|General",
                       "C1=Description|General",
                       "A2=1.Password|General",
                       "B2=0123|General",
                       "B4=1:NO|General",
                       "B5=0:NC |General",
                       "B12=3:Admin Number;Caller Number|General",
                       "A23=22.GPRS Password|General"}
        << QStringList{"A=85.7109375", "B=45.7109375", "C=130.7109375"};
    QTest::newRow("number list") << Export::NumberList
                                 << QStringList{"A1=Serial|@",         "H1=Delete(V)|@",
                                                "B2=+8613800000000|@", "C2=2015/03/06|@",
                                                "D2=08:00|@",          "C3=|@",
                                                "A3001=3000|@",        "H3001=no|@"}
                                 << QStringList{"A=4.7109375",  "B=20.7109375", "C=16.7109375",
                                                "D=16.7109375", "E=16.7109375", "F=16.7109375"};
    QTest::newRow("history") << Export::History
                             << QStringList{"A1=Serial|@",     "B1=No.|@", "B2=12|@",
                                            "C2=2015/03/06|@", "H2=a,b|@", "B3=|@",
                                            "A1001=1000|@",    "H1001=|@"}
                             << QStringList{"A=5.7109375",  "B=16.7109375", "C=13.7109375",
                                            "D=13.7109375", "E=16.7109375", "F=16.7109375",
                                            "G=22.7109375", "H=22.7109375"};
}

void ExportedWorkbooksTest::asAnotherReaderSeesThem() {
    QFETCH(Export, which);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, widths);
    ExchangeFixture f;
    f.seam.settingsGrid().setCell(1, 1, "0123");
    f.seam.choices().setIndex(SettingsChoices::Din1Type, 1);
    f.seam.choices().setIndex(SettingsChoices::Din2Type, 0);
    const QStringList entry = {"+8613800000000", "2015/03/06", "08:00"};
    for (int c = 0; c < entry.size(); ++c)
        f.seam.numberGrid().setCell(c + 1, 1, entry[c]);
    f.seam.historyGrid().setCell(1, 1, "12");
    f.seam.historyGrid().setCell(2, 1, "2015/03/06");
    f.seam.historyGrid().setCell(7, 1, "a,b");
    f.dialogs.names << f.path("book");
    if (which == Export::Profile)
        Tcustomstringgrid_basis(f.context).ExportProfile();
    else if (which == Export::NumberList)
        ExportNumberListXls(f.context);
    else
        Tcustomstringgrid_his(f.context).ExportHistoryXls();

    const QJsonObject book = readWithOpenpyxl(f.path("book.xlsx"));
    QCOMPARE(book.value(QStringLiteral("sheets")).toInt(), 1);
    for (const QString& expected : cells) {
        const QString reference = expected.section('=', 0, 0);
        QCOMPARE(reference + "=" + cell(book, reference), expected);
    }
    QStringList stored;
    const QJsonObject found = book.value(QStringLiteral("widths")).toObject();
    for (auto it = found.begin(); it != found.end(); ++it)
        stored << it.key() + "=" + QString::number(it.value().toDouble(), 'g', 12);
    QCOMPARE(stored, widths);
}

QTEST_GUILESS_MAIN(ExportedWorkbooksTest)
#include "tst_exportedworkbooks.moc"
