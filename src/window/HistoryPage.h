#pragma once

#include "device/HistoryRange.h"

#include <QWidget>

class GridView;
class QDateEdit;
class QTimeEdit;
class StringGridModel;

// ts3: "Read data" and the filter's range pickers above, the export and
// delete buttons on the left, the history grid filling the rest.
class HistoryPage : public QWidget {
    Q_OBJECT
public:
    HistoryPage(StringGridModel& grid, QWidget* parent);

    GridView& grid() const { return *m_grid; }
    HistoryRange range() const;
    void setEndToNow();

private:
    QWidget* buildRangePanel(QWidget* parent);
    QWidget* buildButtons(QWidget* parent);
    QWidget* buildGrid(StringGridModel& grid, QWidget* parent);

    GridView* m_grid = nullptr;
    QDateEdit* m_dtp1 = nullptr;
    QTimeEdit* m_dtp2 = nullptr;
    QDateEdit* m_dtp3 = nullptr;
    QTimeEdit* m_dtp4 = nullptr;
};
