#pragma once

#include <QCommandLineParser>
#include <QStringList>

// The options both benchmarks take, and the simulated unit they start.
class BenchOptions {
public:
    explicit BenchOptions(QCommandLineParser& parser) : m_parser(parser) {
        parser.addHelpOption();
        parser.addOption({"legacy", "Earlier memory layout and QuillonLegacy's page totals."});
        parser.addOption({"paced", "The unit sends its answers at the line rate."});
        parser.addOption({"runs", "Time every transfer N times (default 1).", "N", "1"});
    }

    bool legacy() const { return m_parser.isSet("legacy"); }
    bool paced() const { return m_parser.isSet("paced"); }
    int runs() const { return qMax(1, m_parser.value("runs").toInt()); }

    QStringList unitOptions() const {
        QStringList options{"--sample"};
        if (legacy())
            options << "--legacy";
        if (paced())
            options << "--line-rate";
        return options;
    }

    // A page read puts a 9-byte request and a 265-byte answer on the line. The
    // unit paces only what it sends, so a paced run's line time is its answers'.
    qint64 pagedReadBytes(int pages) const { return qint64(pages) * ((paced() ? 0 : 9) + 265); }

private:
    QCommandLineParser& m_parser;
};
