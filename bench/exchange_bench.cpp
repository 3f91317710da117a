// Times the exchange operations on full tables: the number list and the
// history exported to workbooks and read back, and both text exports, each
// in milliseconds (the aim is under 100 ms each).
//
//   quillon-exchange-bench [--legacy]
#include "RecordingSeam.h"
#include "device/BuildProfile.h"
#include "device/Tprogressbar_ctrl.h"
#include "device/Tstatusbar_ctrl.h"
#include "exchange/ExchangeContext.h"
#include "exchange/ExchangeDialogs.h"
#include "exchange/ExportNumberListCsv.h"
#include "exchange/ExportNumberListXls.h"
#include "exchange/ImportNumberListXls.h"
#include "exchange/Tcustomstringgrid_his.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace {

// Every dialog answers with the one file name; no box is shown.
class FixedDialogs : public ExchangeDialogs {
public:
    QString name;
    QString saveFileName(const QString&, const QString&, const QString&) override { return name; }
    QString openFileName(const QString&, const QString&) override { return name; }
    bool replaceExisting(const QString&) override { return true; }
    void showMessage(const QString& text) override {
        QTextStream(stdout) << "unexpected box: " << text << "\n";
    }
};

void fill(RecordingSeam& seam) {
    StringGridModel& numbers = seam.numberGrid();
    for (int r = 1; r < numbers.rows(); ++r) {
        const QStringList entry = {QStringLiteral("1380000%1").arg(r, 4, 10, QLatin1Char('0')),
                                   "2015/03/06",
                                   "08:00",
                                   "2099/12/31",
                                   "18:30",
                                   "no",
                                   "no"};
        for (int c = 0; c < entry.size(); ++c)
            numbers.setCell(c + 1, r, entry[c]);
    }
    StringGridModel& history = seam.historyGrid();
    for (int r = 1; r < history.rows(); ++r) {
        const QStringList record = {QString::number(r), "2015/03/06",           "15:01:01",
                                    "13800000000",      QStringLiteral("Open"), "Admin",
                                    "relay switched on"};
        for (int c = 0; c < record.size(); ++c)
            history.setCell(c + 1, r, record[c]);
    }
}

void time(const QString& name, const std::function<void()>& operation) {
    QElapsedTimer timer;
    timer.start();
    operation();
    QTextStream(stdout)
        << QStringLiteral("%1: %2 ms\n").arg(name).arg(timer.nsecsElapsed() / 1e6, 0, 'f', 1);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool legacy = app.arguments().contains(QStringLiteral("--legacy"));
    const BuildProfile& profile = legacy ? BuildProfile::legacy() : BuildProfile::quillon();
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("configuration")); // the legacy build never makes it
    RecordingSeam seam(profile);
    fill(seam);
    Tstatusbar_ctrl status(seam);
    Tprogressbar_ctrl progress(seam);
    FixedDialogs dialogs;
    ExchangeContext context{seam, status, progress, dialogs, profile, dir.path()};
    Tcustomstringgrid_his history(context);

    dialogs.name = dir.filePath(QStringLiteral("list.xlsx"));
    // The first run also pays for loading the libraries' pages.
    time(QStringLiteral("number list workbook export, first run"),
         [&] { ExportNumberListXls(context); });
    time(QStringLiteral("number list workbook export"), [&] { ExportNumberListXls(context); });
    time(QStringLiteral("number list workbook import"), [&] { ImportNumberListXls(context); });
    dialogs.name = dir.filePath(QStringLiteral("history.xlsx"));
    time(QStringLiteral("history workbook export"), [&] { history.ExportHistoryXls(); });
    time(QStringLiteral("history workbook load"), [&] { history.LoadHistoryXls(); });
    dialogs.name = dir.filePath(QStringLiteral("list.cvs"));
    time(QStringLiteral("number list text export"), [&] { ExportNumberListCsv(context); });
    dialogs.name = dir.filePath(QStringLiteral("history.cvs"));
    time(QStringLiteral("history text export"), [&] { history.ExportHistoryCsv(); });
    return 0;
}
