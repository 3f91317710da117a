#pragma once

#include <QElapsedTimer>

#include <sys/resource.h>

// Wall time and the process's CPU time in seconds, the CPU time split into
// the program's own (user) and the kernel's on its behalf (system); and how
// often the serial line woke to read, where the caller counts it.
struct Lap {
    double wall = 0;
    double user = 0;
    double system = 0;
    double wakeUps = 0;

    double cpu() const { return user + system; }
    double wakeUpsPerSecond() const { return wall > 0 ? wakeUps / wall : 0; }
};

// Measures wall time and the CPU time of the whole process (every thread)
// since it was made.
class Stopwatch {
public:
    Stopwatch() : m_start(cpuNow()) { m_wall.start(); }

    Lap lap() const {
        const Lap now = cpuNow();
        return {double(m_wall.nsecsElapsed()) / 1e9, now.user - m_start.user,
                now.system - m_start.system, 0};
    }

private:
    static double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

    static Lap cpuNow() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return {0, seconds(usage.ru_utime), seconds(usage.ru_stime), 0};
    }

    QElapsedTimer m_wall;
    Lap m_start;
};
