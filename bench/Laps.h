#pragma once

#include "Stopwatch.h"

#include <QVector>

#include <algorithm>
#include <functional>

// The laps of several runs of the same work, summed up by their medians.
class Laps {
public:
    void add(const Lap& lap) { m_laps << lap; }
    int count() const { return int(m_laps.size()); }

    // The median of one figure, e.g. median(&Lap::cpu).
    double median(const std::function<double(const Lap&)>& figure) const {
        QVector<double> values;
        for (const Lap& lap : m_laps)
            values << figure(lap);
        if (values.isEmpty())
            return 0;
        std::sort(values.begin(), values.end());
        const auto middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

private:
    QVector<Lap> m_laps;
};
