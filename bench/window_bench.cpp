// Times the main window: start to window shown, then full number-list and
// history reads through the window (status text per byte, grid updates)
// against the simulated unit, as a share of the time the same bytes take on a
// 115200-baud line; ends with the resident memory.
//
//   quillon-window-bench [--legacy] [--paced] [--runs N]
#include "BenchOptions.h"
#include "SimulatedUnit.h"
#include "TransferFigures.h"
#include "device/BuildProfile.h"
#include "device/DeviceLink.h"
#include "window/TForm1.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <functional>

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
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const BenchOptions options(parser);
    parser.process(app);
    const BuildProfile& profile =
        options.legacy() ? BuildProfile::legacy() : BuildProfile::quillon();

    TForm1 form(profile);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    QTextStream out(stdout);
    out << QString("start to window shown: %1 ms\n").arg(sinceStart.elapsed());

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
    const QString numbersRead =
        QStringLiteral("Authorized number list read to PC software success.");
    const QString historyRead = QStringLiteral("Reading historical data:500/500");
    bool ok = true;
    for (int run = 0; run < options.runs() && ok; ++run) {
        const int before = boxes.shown;
        numbers.time(
            [&] {
                link.NumberListCommand.Start(quint16(pages));
                link.NumberListCommand.ReadNextPage();
            },
            [&] { return boxes.shown > before; });
        ok = boxes.lastText == numbersRead;
        link.StatusCtrl.ShowStatus(QString());
        ok &= history.time(
            [&] {
                link.HistoryCommand.Start(500);
                link.HistoryCommand.ReadNextPage();
            },
            [&] { return panel2->text() == historyRead || boxes.shown > before + 1; });
        ok &= panel2->text() == historyRead;
    }
    numbers.print(out);
    history.print(out);
    out << "resident memory after the reads: " << residentMemory() << '\n';
    return ok ? 0 : 1;
}
