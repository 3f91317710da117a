// Times the exchange operations on full tables: the profile, the number list
// and the history exported to workbooks and read back, and both text exports,
// each in milliseconds (the aim is under 100 ms each), the median of several
// runs; first without a window, then through the window's buttons with the
// file dialogs answered at once. Then reads hostile workbooks that stay
// within every limit, each in a child process of its own so its peak memory
// can be told apart from the program's (the aim is under 2 s and 200 MB
// above the program's own each).
//
//   quillon-exchange-bench [--legacy] [--runs N]
#include "PackageBuilder.h"
#include "RecordingSeam.h"
#include "device/BuildProfile.h"
#include "device/StringGridModel.h"
#include "device/Tprogressbar_ctrl.h"
#include "device/Tstatusbar_ctrl.h"
#include "exchange/ExchangeContext.h"
#include "exchange/ExchangeDialogs.h"
#include "exchange/ExchangeError.h"
#include "exchange/ExportNumberListCsv.h"
#include "exchange/ExportNumberListXls.h"
#include "exchange/ImportNumberListXls.h"
#include "exchange/Tcustomstringgrid_basis.h"
#include "exchange/Tcustomstringgrid_his.h"
#include "exchange/WorkbookLimits.h"
#include "exchange/WorkbookReader.h"
#include "window/ProgramLook.h"
#include "window/TForm1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <ctime>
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

void fill(StringGridModel& numbers, StringGridModel& history) {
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
    for (int r = 1; r < history.rows(); ++r) {
        const QStringList record = {QString::number(r), "2015/03/06",           "15:01:01",
                                    "13800000000",      QStringLiteral("Open"), "Admin",
                                    "relay switched on"};
        for (int c = 0; c < record.size(); ++c)
            history.setCell(c + 1, r, record[c]);
    }
}

double milliseconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// One exchange: the file its dialog is answered with, and how it is started.
struct Exchange {
    QString name;
    QString file;
    std::function<void()> run;
};

double median(QVector<double> values) {
    std::sort(values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Every exchange run `runs` times in turn, each file name fresh for each run
// so no export asks about replacing; prints each one's median. `timed` runs
// one exchange with its file and gives its milliseconds.
void timeAll(const QList<Exchange>& exchanges, int runs,
             const std::function<double(const Exchange&, const QString&)>& timed) {
    QVector<QVector<double>> times(exchanges.size());
    for (int run = 0; run < runs; ++run) {
        for (int i = 0; i < exchanges.size(); ++i)
            times[i] << timed(exchanges[i], exchanges[i].file.arg(run));
    }
    for (int i = 0; i < exchanges.size(); ++i)
        QTextStream(stdout) << QStringLiteral("%1: %2 ms\n")
                                   .arg(exchanges[i].name)
                                   .arg(median(times[i]), 0, 'f', 1);
}

// Answers each file dialog of the window with the next name as soon as it
// shows, noting when, and closes every message box, which none of the timed
// exchanges should show.
class WindowDialogs : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
            dialog->selectFile(name);
            QTimer::singleShot(0, dialog, [this, dialog] {
                answered.start();
                QMetaObject::invokeMethod(dialog, "accept");
            });
        } else if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            QTextStream(stdout) << "unexpected box: " << box->text() << "\n";
            QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
        }
        return false;
    }

    QString name;
    QElapsedTimer answered;
};

// The process's CPU time so far, which a busy machine does not stretch as it
// does the wall time.
double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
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
// wall and CPU time, the peak above that and what came of it.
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
    const double cpuBefore = cpuMilliseconds();
    try {
        WorkbookReader::read(path, rows, columns);
    } catch (const ExchangeError& error) {
        outcome = error.message().section(QStringLiteral("\": "), 1);
    }
    const double elapsed = timer.nsecsElapsed() / 1e6;
    const double cpu = cpuMilliseconds() - cpuBefore;
    QTextStream(stdout) << QStringLiteral("%1: %2 ms (%3 ms of CPU), %4 MB above the program's "
                                          "own; %5\n")
                               .arg(name)
                               .arg(elapsed, 0, 'f', 1)
                               .arg(cpu, 0, 'f', 1)
                               .arg(statusMegabytes("VmHWM:") - before, 0, 'f', 1)
                               .arg(outcome);
    QTextStream(stdout).flush();
    _exit(0);
}

// The item given as often as fits in `bytes`.
QByteArray repeated(const QByteArray& item, qint64 bytes) {
    return item.repeated(bytes / item.size());
}

constexpr qint64 kNearLimit = WorkbookLimits::kMaxInflatedBytes - WorkbookLimits::kMebibyte;
constexpr qint64 kThird = WorkbookLimits::kMaxInflatedBytes / 3 - WorkbookLimits::kMebibyte;
const QByteArray kLongText(30000, 'a');

// Every cell of the read area a shared string of its own, each `length`
// characters long, as a spreadsheet writes a list of long distinct texts.
void writeKeptTexts(const QString& path, int rows, int columns, int length) {
    QByteArray sheet;
    QByteArray strings;
    for (int row = 0; row < rows; ++row) {
        const QByteArray number = QByteArray::number(row + 1);
        sheet += "<row r=\"" + number + "\">";
        for (int column = 0; column < columns; ++column) {
            const QByteArray index = QByteArray::number(row * columns + column);
            sheet += "<c r=\"" + QByteArray(1, char('A' + column)) + number + "\" t=\"s\"><v>" +
                     index + "</v></c>";
            strings += "<si><t>" + index.leftJustified(length, 'a') + "</t></si>";
        }
        sheet += "</row>";
    }
    PackageBuilder().sheetData(sheet).sharedStrings(strings).write(path);
}

// A sheet, shared strings and styles of about `bytes` each, every item of
// which the reader walks.
PackageBuilder threeParts(qint64 bytes) {
    PackageBuilder package;
    package
        .sheetData("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>1</v></c>"
                   "</row>" +
                   repeated("<row r=\"5000\"><c r=\"A5000\" t=\"inlineStr\"><is><t>" + kLongText +
                                "</t></is></c></row>",
                            bytes))
        .sharedStrings(repeated("<si><t>" + kLongText + "</t></si>", bytes))
        .cellFormats(repeated("<numFmt numFmtId=\"164\" formatCode=\"" + kLongText + "\"/>", bytes),
                     "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>");
    return package;
}

// Random bytes, which no compression makes smaller.
QByteArray noise(qint64 bytes) {
    QByteArray random(bytes, Qt::Uninitialized);
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(random.data()),
                                  random.size() / sizeof(quint32));
    return random;
}

struct Shape {
    QString name;
    QString file;
};

// Each shape is made at run time and stays under the file limit and, all its
// parts together, under the inflation budget, or just past it where it says.
QList<Shape> writeShapes(const QDir& dir, int rows, int columns) {
    const auto count = [](const QByteArray& item, qint64 bytes) { return bytes / item.size(); };
    const QString mebibytes = QString::number(double(kNearLimit) / WorkbookLimits::kMebibyte);
    const QByteArray cell = "<c r=\"A1\"><v>1</v></c>";
    PackageBuilder()
        .sheetData("<row r=\"1\">" + repeated(cell, kNearLimit) + "</row>")
        .write(dir.filePath(QStringLiteral("repeated.xlsx")));
    PackageBuilder()
        .sheetData("<row r=\"1\"><c r=\"A1\"><v>1</v></c>" +
                   repeated("<c r=\"J1\"><v>1</v></c>", kNearLimit) + "</row>")
        .write(dir.filePath(QStringLiteral("past the area.xlsx")));
    threeParts(kNearLimit).write(dir.filePath(QStringLiteral("three parts.xlsx")));
    threeParts(kThird).write(dir.filePath(QStringLiteral("three thirds.xlsx")));
    PackageBuilder()
        .sheetData("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>")
        .sharedStrings("<si><t>" + QByteArray(kNearLimit, 'a') + "</t></si>")
        .write(dir.filePath(QStringLiteral("huge text.xlsx")));
    const QByteArray string = "<si><t>a</t></si>";
    PackageBuilder()
        .sheetData("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>")
        .sharedStrings(repeated(string, kNearLimit))
        .write(dir.filePath(QStringLiteral("many strings.xlsx")));
    PackageBuilder()
        .sheetData(repeated("<x/>", kNearLimit))
        .write(dir.filePath(QStringLiteral("many elements.xlsx")));
    PackageBuilder()
        .sheetData(QByteArray("<x>").repeated(3'000'000))
        .write(dir.filePath(QStringLiteral("deep.xlsx")));
    writeKeptTexts(dir.filePath(QStringLiteral("kept texts.xlsx")), rows, columns, 2600);
    // The sheet's cells take about 40 bytes each of the budget.
    const int nearLength = int(kNearLimit / (qint64(rows) * columns)) - 56;
    writeKeptTexts(dir.filePath(QStringLiteral("kept texts near.xlsx")), rows, columns, nearLength);
    PackageBuilder()
        .sheetData("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")
        .part(QStringLiteral("xl/media/image1.png"),
              noise(WorkbookLimits::kMaxFileBytes - WorkbookLimits::kMebibyte))
        .write(dir.filePath(QStringLiteral("large file.xlsx")));
    const int kept = rows * columns;
    return {
        {QStringLiteral("one reference given %L1 times").arg(count(cell, kNearLimit)),
         "repeated.xlsx"},
        {QStringLiteral("%L1 cells past the read area").arg(count(cell, kNearLimit)),
         "past the area.xlsx"},
        {QStringLiteral("three parts of %1 MiB each").arg(mebibytes), "three parts.xlsx"},
        {QStringLiteral("three parts of a third of the budget each"), "three thirds.xlsx"},
        {QStringLiteral("one text of %L1 characters").arg(kNearLimit), "huge text.xlsx"},
        {QStringLiteral("%L1 shared strings").arg(count(string, kNearLimit)), "many strings.xlsx"},
        {QStringLiteral("%L1 empty elements").arg(count("<x/>", kNearLimit)), "many elements.xlsx"},
        {QStringLiteral("one element nested three million deep"), "deep.xlsx"},
        {QStringLiteral("%L1 kept shared texts of 2,600 characters").arg(kept), "kept texts.xlsx"},
        {QStringLiteral("%L1 kept shared texts of %L2 characters").arg(kept).arg(nearLength),
         "kept texts near.xlsx"},
        {QStringLiteral("a file near its limit, its read parts small"), "large file.xlsx"}};
}

void readShapes(const QDir& dir, int rows, int columns) {
    for (const Shape& shape : writeShapes(dir, rows, columns)) {
        const QFileInfo info(dir.filePath(shape.file));
        readInChild(QStringLiteral("%1 (%L2 KB)").arg(shape.name).arg(info.size() / 1000),
                    info.filePath(), rows, columns);
    }
}

// The exchanges without a window, on the bench's own tables and dialogs.
void timeWithoutWindow(RecordingSeam& seam, const BuildProfile& profile, const QDir& dir,
                       int runs) {
    fill(seam.numberGrid(), seam.historyGrid());
    Tstatusbar_ctrl status(seam);
    Tprogressbar_ctrl progress(seam);
    FixedDialogs dialogs;
    ExchangeContext context{seam, status, progress, dialogs, profile, dir.path()};
    Tcustomstringgrid_basis settings(context);
    Tcustomstringgrid_his history(context);

    // The first run also pays for loading the libraries' pages.
    dialogs.name = dir.filePath(QStringLiteral("first.xlsx"));
    QElapsedTimer first;
    first.start();
    ExportNumberListXls(context);
    QTextStream(stdout) << QStringLiteral("number list workbook export, first run: %1 ms\n")
                               .arg(milliseconds(first), 0, 'f', 1);

    const QList<Exchange> exchanges = {
        {"profile workbook export", "profile-%1.xlsx", [&] { settings.ExportProfile(); }},
        {"profile workbook import", "profile-%1.xlsx", [&] { settings.ImportProfile(); }},
        {"number list workbook export", "list-%1.xlsx", [&] { ExportNumberListXls(context); }},
        {"number list workbook import", "list-%1.xlsx", [&] { ImportNumberListXls(context); }},
        {"history workbook export", "history-%1.xlsx", [&] { history.ExportHistoryXls(); }},
        {"history workbook load", "history-%1.xlsx", [&] { history.LoadHistoryXls(); }},
        {"number list text export", "list-%1.cvs", [&] { ExportNumberListCsv(context); }},
        {"history text export", "history-%1.cvs", [&] { history.ExportHistoryCsv(); }}};
    timeAll(exchanges, runs, [&](const Exchange& exchange, const QString& file) {
        dialogs.name = dir.filePath(file);
        QElapsedTimer timer;
        timer.start();
        exchange.run();
        return milliseconds(timer);
    });
}

// The same exchanges through the window's buttons, from the dialog's answer
// to the end of the loop pass that paints what changed.
void timeThroughWindow(const BuildProfile& profile, const QDir& dir, int runs) {
    ProgramLook::apply();
    TForm1 form(profile);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return;
    const auto model = [&](const char* grid) {
        return qobject_cast<StringGridModel*>(
            form.findChild<QTableView*>(QString::fromLatin1(grid))->model());
    };
    fill(*model("strngrd3"), *model("strngrd4"));
    WindowDialogs dialogs;
    qApp->installEventFilter(&dialogs);

    const auto button = [&](const char* name) {
        return [&form, name] {
            auto* b = form.findChild<QPushButton*>(QString::fromLatin1(name));
            b->setEnabled(true); // the buttons are unlocked by a login
            b->click();
        };
    };
    const QList<Exchange> exchanges = {
        {"profile workbook export through the window", "w-profile-%1.xlsx", button("btn17")},
        {"profile workbook import through the window", "w-profile-%1.xlsx", button("btn16")},
        {"number list workbook export through the window", "w-list-%1.xlsx", button("btn15")},
        {"number list workbook import through the window", "w-list-%1.xlsx", button("btn14")},
        {"history workbook export through the window", "w-history-%1.xlsx", button("btn13")},
        {"history workbook load through the window", "w-history-%1.xlsx", button("btn5")},
        {"number list text export through the window", "w-list-%1.cvs", button("btn3")},
        {"history text export through the window", "w-history-%1.cvs", button("btn18")}};
    timeAll(exchanges, runs, [&](const Exchange& exchange, const QString& file) {
        dialogs.name = dir.filePath(file);
        exchange.run();
        QCoreApplication::processEvents();
        return milliseconds(dialogs.answered);
    });
    qApp->removeEventFilter(&dialogs);
}

} // namespace

int main(int argc, char** argv) {
    // The window needs no screen to be timed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"legacy", "QuillonLegacy's tables and folders."});
    parser.addOption({"runs", "Time every exchange N times (default 5).", "N", "5"});
    parser.process(app);
    const BuildProfile& profile =
        parser.isSet("legacy") ? BuildProfile::legacy() : BuildProfile::quillon();
    const int runs = qMax(1, parser.value("runs").toInt());
    QTemporaryDir dir;
    const QDir folder(dir.path());
    folder.mkdir(QStringLiteral("configuration")); // the legacy build never makes it
    RecordingSeam seam(profile);
    timeWithoutWindow(seam, profile, folder, runs);
    timeThroughWindow(profile, folder, runs);
    readShapes(folder, seam.numberGrid().rows(), seam.numberGrid().columns());
    return 0;
}
