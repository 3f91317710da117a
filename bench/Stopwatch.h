#pragma once

#include <QElapsedTimer>

#include <ctime>

// Wall and process CPU time in seconds.
struct Lap {
    double wall = 0;
    double cpu = 0;
};

// Measures the wall time and the CPU time of the whole process (every thread)
// since it was made.
class Stopwatch {
public:
    Stopwatch() : m_cpu0(cpuSeconds()) { m_wall.start(); }

    Lap lap() const { return {double(m_wall.nsecsElapsed()) / 1e9, cpuSeconds() - m_cpu0}; }

    static double cpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }

private:
    QElapsedTimer m_wall;
    double m_cpu0;
};
