#pragma once

#include "device/StringGridModel.h"

#include <QString>
#include <QtGlobal>

// One history row as the filter and the compaction hold it. The keys are the
// filter's: hhmmss and a yymmdd without century, as the unit keeps its years.
struct historyinf_r {
    QString No;
    QString Date;
    QString Time;
    QString From;
    QString Action;
    QString Executant;
    QString Content;
    qint32 TimeKey = 0;
    qint32 DateKey = 0;

    static historyinf_r FromRow(const StringGridModel& grid, int row) {
        historyinf_r r;
        r.No = grid.cell(1, row);
        r.Date = grid.cell(2, row);
        r.Time = grid.cell(3, row);
        r.From = grid.cell(4, row);
        r.Action = grid.cell(5, row);
        r.Executant = grid.cell(6, row);
        r.Content = grid.cell(7, row);
        return r;
    }

    void ToRow(StringGridModel& grid, int row) const {
        grid.setCell(1, row, No);
        grid.setCell(2, row, Date);
        grid.setCell(3, row, Time);
        grid.setCell(4, row, From);
        grid.setCell(5, row, Action);
        grid.setCell(6, row, Executant);
        grid.setCell(7, row, Content);
    }
};
