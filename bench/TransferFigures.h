#pragma once

#include "EventWait.h"
#include "Laps.h"
#include "Stopwatch.h"

#include <QString>
#include <QTextStream>

#include <chrono>
#include <functional>

// One transfer timed over several runs: its wall and CPU time as medians and
// as shares of the time its bytes take on a 115200-baud line (10 bits a byte),
// and how often a second the serial line woke to read (wakeUps counts them).
class TransferFigures {
public:
    TransferFigures(const QString& name, qint64 lineBytes, std::function<quint64()> wakeUps)
        : m_name(name), m_bytes(lineBytes), m_wakeUps(std::move(wakeUps)) {}

    double lineSeconds() const { return double(m_bytes) * 10.0 / 115200.0; }

    // Starts a run and waits in the event loop until over() (two minutes at
    // most); returns over().
    bool time(const std::function<void()>& start, const std::function<bool()>& over) {
        const quint64 wakesBefore = m_wakeUps();
        const Stopwatch watch;
        start();
        const bool done = EventWait::until(over, std::chrono::minutes(2));
        Lap lap = watch.lap();
        lap.wakeUps = double(m_wakeUps() - wakesBefore);
        m_laps.add(lap);
        return done;
    }

    void print(QTextStream& out) const {
        const double line = lineSeconds();
        const double wall = m_laps.median(&Lap::wall);
        const double cpu = m_laps.median(&Lap::cpu);
        const auto share = [&](double seconds) {
            return QString::number(100 * seconds / line, 'f', 2);
        };
        out << QString("%1: %2 bytes, line %3 s; median of %4: wall %5 s (%6 x line), "
                       "cpu %7 s (%8 % of line; user %9 %, system %10 %), %11 wake-ups/s\n")
                   .arg(m_name)
                   .arg(m_bytes)
                   .arg(line, 0, 'f', 2)
                   .arg(m_laps.count())
                   .arg(wall, 0, 'f', 3)
                   .arg(wall / line, 0, 'f', 3)
                   .arg(cpu, 0, 'f', 3)
                   .arg(share(cpu), share(m_laps.median(&Lap::user)),
                        share(m_laps.median(&Lap::system)))
                   .arg(m_laps.median(&Lap::wakeUpsPerSecond), 0, 'f', 0);
    }

private:
    QString m_name;
    qint64 m_bytes;
    std::function<quint64()> m_wakeUps;
    Laps m_laps;
};
