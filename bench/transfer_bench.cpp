// Times whole transfers against the simulated unit and compares the program's
// own time with the time the same bytes take on a 115200-baud line.
//
//   quillon-bench [--legacy] [--paced] [--runs N]  start a unit, read N times
//   quillon-bench --port PATH [--dump FILE]        use a running unit; write what was read
//   --code-page NAME                               the unit's text code page, e.g. GBK
#include "BenchOptions.h"
#include "RecordingSeam.h"
#include "SimulatedUnit.h"
#include "TransferFigures.h"
#include "device/AnsiCodePage.h"
#include "device/BuildProfile.h"
#include "device/DeviceLink.h"
#include "device/SerialLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

struct Bench {
    Bench(const BuildProfile& p, const QString& port) : profile(p), seam(p), link(seam, line, p) {
        line.setReceiveData([this](quint8 byte) { link.cm1ReceiveData(byte); });
        line.setBytesDue([this] { return link.Receiver.bytesStillDue(); });
        line.OpenPort(port);
    }

    // Runs one transfer until a message box or `finish` in the status panel
    // ends it; true when it ended with `finish` (a box's or the panel's text).
    bool run(TransferFigures& figures, const std::function<void()>& start, const QString& finish) {
        const auto before = seam.messages.size();
        seam.setStatusText(QString());
        const auto boxShown = [&] { return seam.messages.size() > before; };
        figures.time(start, [&] { return boxShown() || seam.statusText() == finish; });
        return boxShown() ? seam.messages.last() == finish : seam.statusText() == finish;
    }

    const BuildProfile& profile;
    RecordingSeam seam;
    SerialLine line;
    DeviceLink link;
};

// The transfers one run times, with their figures.
struct Reads {
    Reads(const BenchOptions& options, const BuildProfile& profile, bool withSettings,
          const SerialLine& line)
        : withSettings(withSettings),
          settings("settings", options.pagedReadBytes(2), [&line] { return line.wakeUps(); }),
          numbers("number list", options.pagedReadBytes(profile.numberPages),
                  [&line] { return line.wakeUps(); }),
          history("history", options.pagedReadBytes(500), [&line] { return line.wakeUps(); }) {}

    bool run(Bench& b) {
        bool ok = true;
        if (withSettings)
            ok &= b.run(
                settings,
                [&] {
                    b.link.SettingsCommand.Start(2);
                    b.link.SettingsCommand.ReadNextPage();
                },
                "Basic settings read to PC software success.");
        const int pages = b.profile.numberPages;
        ok &= b.run(
            numbers,
            [&] {
                b.link.NumberListCommand.Start(quint16(pages));
                b.link.NumberListCommand.ReadNextPage();
            },
            "Authorized number list read to PC software success.");
        ok &= b.run(
            history,
            [&] {
                b.link.HistoryCommand.Start(500);
                b.link.HistoryCommand.ReadNextPage();
            },
            "Reading historical data:500/500");
        return ok;
    }

    void print(QTextStream& out) const {
        if (withSettings)
            settings.print(out);
        numbers.print(out);
        history.print(out);
    }

    bool withSettings;
    TransferFigures settings;
    TransferFigures numbers;
    TransferFigures history;
};

void dumpRows(QTextStream& out, const QString& table, const StringGridModel& grid, int rows,
              const std::function<QString(int)>& extra = {}) {
    for (int row = 1; row <= rows; ++row) {
        out << table << '\t' << row;
        for (int c = 1; c < (table == "settings" ? 2 : 8); ++c)
            out << '\t' << grid.cell(c, row);
        if (extra)
            out << '\t' << extra(row);
        out << '\n';
    }
}

void dump(Bench& b, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    dumpRows(out, "settings", b.seam.settingsGrid(), 22, [&](int row) {
        for (int c = 0; c < SettingsChoices::Count; ++c) {
            const auto choice = SettingsChoices::Choice(c);
            if (SettingsChoices::tableRow(choice) == row)
                return QString::number(b.seam.choices().index(choice));
        }
        return QString();
    });
    dumpRows(out, "numbers", b.seam.numberGrid(), b.profile.numberEntries);
    dumpRows(out, "history", b.seam.historyGrid(), 1000);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const BenchOptions options(parser);
    parser.addOption({"port", "Use the unit already running at PATH.", "PATH"});
    parser.addOption({"dump", "Write what was read to FILE (UTF-8, tab-separated).", "FILE"});
    parser.addOption({"code-page", "The unit's text code page (default: the system's).", "NAME"});
    parser.process(app);
    if (parser.isSet("code-page"))
        AnsiCodePage::select(parser.value("code-page"));
    const BuildProfile& profile =
        options.legacy() ? BuildProfile::legacy() : BuildProfile::quillon();

    std::unique_ptr<SimulatedUnit> unit;
    QString port = parser.value("port");
    if (port.isEmpty()) {
        unit = std::make_unique<SimulatedUnit>(options.unitOptions());
        port = unit->port();
    }
    Bench bench(profile, port);
    Reads reads(options, profile, parser.isSet("dump"), bench.line);
    bool ok = true;
    for (int run = 0; run < options.runs() && ok; ++run)
        ok = reads.run(bench);
    QTextStream out(stdout);
    reads.print(out);
    if (parser.isSet("dump"))
        dump(bench, parser.value("dump"));
    return ok ? 0 : 1;
}
