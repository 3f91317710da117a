#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include <ctime>
#include <functional>

// The figures both benchmarks print: a transfer's wall and CPU time, each as a
// share of the time its bytes take on a 115200-baud line (10 bits a byte).
class TransferFigures {
public:
    static double cpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }

    // Starts a transfer, runs the event loop until over() (two minutes at most),
    // prints its figures and returns over().
    static bool time(const QString& name, qint64 bytes, const std::function<void()>& start,
                     const std::function<bool()>& over) {
        QElapsedTimer wall;
        const double cpu0 = cpuSeconds();
        wall.start();
        start();
        const QDeadlineTimer deadline(120000);
        while (!over() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        print(name, bytes, wall.nsecsElapsed() / 1e9, cpuSeconds() - cpu0);
        return over();
    }

    static void print(const QString& name, qint64 bytes, double wall, double cpu) {
        const double line = double(bytes) * 10.0 / 115200.0;
        QTextStream(stdout) << QString(
                                   "%1: %2 bytes, line %3 s, wall %4 s (%5 %), cpu %6 s (%7 %)\n")
                                   .arg(name)
                                   .arg(bytes)
                                   .arg(line, 0, 'f', 2)
                                   .arg(wall, 0, 'f', 3)
                                   .arg(100 * wall / line, 0, 'f', 2)
                                   .arg(cpu, 0, 'f', 3)
                                   .arg(100 * cpu / line, 0, 'f', 2);
    }
};
