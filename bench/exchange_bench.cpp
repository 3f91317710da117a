// Times the exchange operations on full tables: the number list and the
// history exported to workbooks and read back, and both text exports, each
// in milliseconds (the aim is under 100 ms each). Then reads hostile
// workbooks that stay within every limit, each in a child process of its own
// so its peak memory can be told apart from the program's (the aim is under
// 2 s and 200 MB above the program's own each).
//
//   quillon-exchange-bench [--legacy]
#include "PackageBuilder.h"
#include "RecordingSeam.h"
#include "device/BuildProfile.h"
#include "device/Tprogressbar_ctrl.h"
#include "device/Tstatusbar_ctrl.h"
#include "exchange/ExchangeContext.h"
#include "exchange/ExchangeDialogs.h"
#include "exchange/ExchangeError.h"
#include "exchange/ExportNumberListCsv.h"
#include "exchange/ExportNumberListXls.h"
#include "exchange/ImportNumberListXls.h"
#include "exchange/Tcustomstringgrid_his.h"
#include "exchange/WorkbookReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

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

// A number from /proc/self/status, in megabytes.
double statusMegabytes(const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1000;
    }
    return 0;
}

// Reads the workbook as the number-list import does, in a forked child whose
// peak resident memory is first brought down to what it holds; prints the
// time, the peak above that and what came of it.
void readInChild(const QString& name, const QString& path, int rows, int columns) {
    QTextStream(stdout).flush();
    const pid_t child = fork();
    if (child != 0) {
        waitpid(child, nullptr, 0);
        return;
    }
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const double before = statusMegabytes("VmRSS:");
    QString outcome = QStringLiteral("read");
    QElapsedTimer timer;
    timer.start();
    try {
        WorkbookReader::read(path, rows, columns);
    } catch (const ExchangeError& error) {
        outcome = error.message().section(QStringLiteral("\": "), 1);
    }
    const double elapsed = timer.nsecsElapsed() / 1e6;
    QTextStream(stdout) << QStringLiteral("%1: %2 ms, %3 MB above the program's own; %4\n")
                               .arg(name)
                               .arg(elapsed, 0, 'f', 1)
                               .arg(statusMegabytes("VmHWM:") - before, 0, 'f', 1)
                               .arg(outcome);
    QTextStream(stdout).flush();
    _exit(0);
}

QByteArray repeated(const QByteArray& item, qint64 bytes) {
    return item.repeated(bytes / item.size());
}

constexpr qint64 kNearLimit = 63 * 1024 * 1024;
const QByteArray kLongText(30000, 'a');

// Each shape is made at run time and stays under the 64 MiB file limit and,
// part by part, under the 64 MiB inflation limit.
void writeShapes(const QDir& dir) {
    PackageBuilder()
        .sheetData("<row r=\"1\">" + repeated("<c r=\"A1\"><v>1</v></c>", kNearLimit) + "</row>")
        .write(dir.filePath(QStringLiteral("repeated.xlsx")));
    PackageBuilder()
        .sheetData("<row r=\"1\"><c r=\"A1\"><v>1</v></c>" +
                   repeated("<c r=\"J1\"><v>1</v></c>", kNearLimit) + "</row>")
        .write(dir.filePath(QStringLiteral("past the area.xlsx")));
    PackageBuilder()
        .sheetData("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>1</v></c>"
                   "</row>" +
                   repeated("<row r=\"5000\"><c r=\"A5000\" t=\"inlineStr\"><is><t>" + kLongText +
                                "</t></is></c></row>",
                            kNearLimit))
        .sharedStrings(repeated("<si><t>" + kLongText + "</t></si>", kNearLimit))
        .cellFormats(
            repeated("<numFmt numFmtId=\"164\" formatCode=\"" + kLongText + "\"/>", kNearLimit),
            "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>")
        .write(dir.filePath(QStringLiteral("three parts.xlsx")));
    PackageBuilder()
        .sheetData("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>")
        .sharedStrings("<si><t>" + QByteArray(20'000'000, 'a') + "</t></si>")
        .write(dir.filePath(QStringLiteral("huge text.xlsx")));
    PackageBuilder()
        .sheetData("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>")
        .sharedStrings(repeated("<si><t>a</t></si>", kNearLimit))
        .write(dir.filePath(QStringLiteral("many strings.xlsx")));
    PackageBuilder()
        .sheetData(repeated("<x/>", kNearLimit))
        .write(dir.filePath(QStringLiteral("many elements.xlsx")));
}

void readShapes(const QDir& dir, int rows, int columns) {
    writeShapes(dir);
    const QList<QPair<QString, QString>> shapes = {
        {"one reference given three million times", "repeated.xlsx"},
        {"three million cells past the read area", "past the area.xlsx"},
        {"three parts of 63 MiB each", "three parts.xlsx"},
        {"one text of 20 million characters", "huge text.xlsx"},
        {"3.7 million shared strings", "many strings.xlsx"},
        {"16 million empty elements", "many elements.xlsx"}};
    for (const auto& [name, file] : shapes) {
        const QFileInfo info(dir.filePath(file));
        readInChild(QStringLiteral("%1 (%2 KB)").arg(name).arg(info.size() / 1000), info.filePath(),
                    rows, columns);
    }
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
    readShapes(QDir(dir.path()), seam.numberGrid().rows(), seam.numberGrid().columns());
    return 0;
}
