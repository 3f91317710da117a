#pragma once

#include "Stopwatch.h"

#include <QVector>

#include <algorithm>

// The laps of several runs of the same work, summed up by their medians.
class Laps {
public:
    void add(const Lap& lap) { m_laps << lap; }
    int count() const { return int(m_laps.size()); }
    double medianWall() const { return median(&Lap::wall); }
    double medianCpu() const { return median(&Lap::cpu); }

private:
    double median(double Lap::*field) const {
        QVector<double> values;
        for (const Lap& lap : m_laps)
            values << lap.*field;
        if (values.isEmpty())
            return 0;
        std::sort(values.begin(), values.end());
        const auto middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    QVector<Lap> m_laps;
};
