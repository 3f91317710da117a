// Times the main window: start to window shown, then full number-list and
// history reads through the window (status text per byte, grid updates)
// against the simulated unit, as a share of the time the same bytes take on a
// 115200-baud line, with the paint passes and paints they cause a page; ends
// with the resident memory.
//
// The start is counted from the launch: the bench notes the clock and runs
// itself again, so loading the program and its libraries counts too, and it
// starts the way the program does (its look, both windows) up to the first
// painted frame of the main window.
//
//   quillon-window-bench [--legacy] [--paced] [--runs N]
#include "BenchOptions.h"
#include "PaintCounts.h"
#include "SimulatedUnit.h"
#include "TransferFigures.h"
#include "device/BuildProfile.h"
#include "device/DeviceLink.h"
#include "window/ProgramLook.h"
#include "window/ProgramWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <cstring>
#include <ctime>
#include <functional>

#include <unistd.h>

namespace {

// Notes when a message box appears and closes it, so a transfer's finish can be timed.
class BoxCloser : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            ++shown;
            lastText = box->text();
            QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
        }
        return false;
    }

    int shown = 0;
    QString lastText;
};

const char LaunchedAt[] = "--launched-at=";

qint64 monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The launch time the first run of the bench handed on, or -1 in that first run.
qint64 launchTime(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], LaunchedAt, sizeof LaunchedAt - 1) == 0)
            return QByteArray(argv[i] + sizeof LaunchedAt - 1).toLongLong();
    }
    return -1;
}

// Runs the bench again with the time of this launch; returns only if that fails.
void relaunch(int argc, char** argv) {
    const QByteArray launched = LaunchedAt + QByteArray::number(monotonicNanoseconds());
    QVector<char*> arguments(argv, argv + argc);
    arguments << const_cast<char*>(launched.constData()) << nullptr;
    // By its own path rather than /proc/self/exe, which would rename the process.
    char path[4096] = {};
    if (readlink("/proc/self/exe", path, sizeof path - 1) > 0)
        execv(path, arguments.data());
}

// The time from the launch until the window's first expose, which is painted
// and put on the screen while it is handled, has gone through.
class FirstFrame : public QObject {
public:
    FirstFrame(QWindow& window, qint64 launched) : m_window(window), m_launched(launched) {
        window.installEventFilter(this);
    }

    // In milliseconds, or -1 if no frame came within five seconds.
    double wait() {
        QTimer::singleShot(5000, &m_loop, &QEventLoop::quit);
        m_loop.exec();
        return m_shown;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::Expose && m_window.isExposed()) {
            m_window.removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_shown = double(monotonicNanoseconds() - m_launched) / 1e6;
                m_loop.quit();
            });
        }
        return false;
    }

private:
    QWindow& m_window;
    qint64 m_launched;
    QEventLoop m_loop;
    double m_shown = -1;
};

QString residentMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return QString::fromLatin1(line.mid(6).trimmed());
    }
    return QStringLiteral("unknown");
}

} // namespace

int main(int argc, char** argv) {
    qint64 launched = launchTime(argc, argv);
    if (launched < 0) {
        relaunch(argc, argv);
        launched = monotonicNanoseconds(); // could not run itself: counts from here
    }
    QApplication app(argc, argv);
    ProgramLook::apply();
    QCommandLineParser parser;
    const BenchOptions options(parser);
    parser.addOption({"launched-at", "Set by the bench itself when it runs itself again.", "ns"});
    parser.process(app);
    const BuildProfile& profile =
        options.legacy() ? BuildProfile::legacy() : BuildProfile::quillon();

    ProgramWindows windows(profile);
    TForm1& form = windows.form1();
    windows.show();
    const double shown = FirstFrame(*form.windowHandle(), launched).wait();
    if (shown < 0)
        return 1;
    QTextStream out(stdout);
    out << QString("start to window shown, from the launch: %1 ms\n").arg(shown, 0, 'f', 1);

    SimulatedUnit unit(options.unitOptions());
    form.findChild<QComboBox*>(QStringLiteral("cbb9"))->setEditText(unit.port());
    form.findChild<QPushButton*>(QStringLiteral("btn8"))->click();
    BoxCloser boxes;
    app.installEventFilter(&boxes);
    auto* panel2 = form.findChild<QLabel*>(QStringLiteral("statusPanel2"));
    DeviceLink& link = form.link();

    const int pages = profile.numberPages;
    const auto wakeUps = [&form] { return form.cm1().wakeUps(); };
    TransferFigures numbers("number list through the window", options.pagedReadBytes(pages),
                            wakeUps);
    TransferFigures history("history through the window", options.pagedReadBytes(500), wakeUps);
    PaintCounts numberPaints;
    PaintCounts historyPaints;
    app.installEventFilter(&numberPaints);
    app.installEventFilter(&historyPaints);
    const QString numbersRead =
        QStringLiteral("Authorized number list read to PC software success.");
    const QString historyRead = QStringLiteral("Reading historical data:500/500");
    bool ok = true;
    for (int run = 0; run < options.runs() && ok; ++run) {
        const int before = boxes.shown;
        numbers.time(
            [&] {
                numberPaints.start();
                link.NumberListCommand.Start(quint16(pages));
                link.NumberListCommand.ReadNextPage();
            },
            [&] { return boxes.shown > before; });
        numberPaints.stop();
        ok = boxes.lastText == numbersRead;
        link.StatusCtrl.ShowStatus(QString());
        ok &= history.time(
            [&] {
                historyPaints.start();
                link.HistoryCommand.Start(500);
                link.HistoryCommand.ReadNextPage();
            },
            [&] { return panel2->text() == historyRead || boxes.shown > before + 1; });
        historyPaints.stop();
        ok &= panel2->text() == historyRead;
    }
    numbers.print(out);
    history.print(out);
    numberPaints.print(out, QStringLiteral("number list"), pages * options.runs());
    historyPaints.print(out, QStringLiteral("history"), 500 * options.runs());
    out << "resident memory after the reads: " << residentMemory() << '\n';
    return ok ? 0 : 1;
}
