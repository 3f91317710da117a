// Times the main window: start to window shown, then full number-list and
// history reads through the window (status text per byte, grid updates)
// against the simulated unit without line delay, as a share of the time the
// same bytes take on a 115200-baud line; ends with the resident memory.
//
//   quillon-window-bench [--legacy]
#include "SimulatedUnit.h"
#include "TransferFigures.h"
#include "device/BuildProfile.h"
#include "device/DeviceLink.h"
#include "window/TForm1.h"

#include <QApplication>
#include <QComboBox>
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
            QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
        }
        return false;
    }

    int shown = 0;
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
    const bool legacy = app.arguments().contains(QStringLiteral("--legacy"));
    const BuildProfile& profile = legacy ? BuildProfile::legacy() : BuildProfile::quillon();

    TForm1 form(profile);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    QTextStream(stdout) << QString("start to window shown: %1 ms\n").arg(sinceStart.elapsed());

    SimulatedUnit unit(legacy ? QStringList{"--sample", "--legacy"} : QStringList{"--sample"});
    form.findChild<QComboBox*>(QStringLiteral("cbb9"))->setEditText(unit.port());
    form.findChild<QPushButton*>(QStringLiteral("btn8"))->click();
    BoxCloser boxes;
    app.installEventFilter(&boxes);
    auto* panel2 = form.findChild<QLabel*>(QStringLiteral("statusPanel2"));
    DeviceLink& link = form.link();

    const qint64 exchange = 9 + 265;
    const int pages = profile.numberPages;
    bool ok = TransferFigures::time(
        "number list through the window", pages * exchange,
        [&] {
            link.NumberListCommand.Start(quint16(pages));
            link.NumberListCommand.ReadNextPage();
        },
        [&] { return boxes.shown > 0; });
    ok &= TransferFigures::time(
        "history through the window", 500 * exchange,
        [&] {
            link.HistoryCommand.Start(500);
            link.HistoryCommand.ReadNextPage();
        },
        [&] { return panel2->text() == QStringLiteral("Reading historical data:500/500"); });
    QTextStream(stdout) << "resident memory after both reads: " << residentMemory() << '\n';
    return ok ? 0 : 1;
}
