#pragma once

#include <QWidget>

class GridView;
class QDateTimeEdit;
class StringGridModel;

// ts2: the number list's buttons and grid, with the four date and time
// pickers that the number-list editor lays over the date and time cells.
class NumberListPage : public QWidget {
    Q_OBJECT
public:
    NumberListPage(StringGridModel& grid, QWidget* parent);

    GridView& grid() const { return *m_grid; }
    void setEndPickersToNow();
    void sendPickersToBack();

private:
    QWidget* buildButtons(QWidget* parent);
    void buildPickers(QWidget* parent);

    GridView* m_grid = nullptr;
    QDateTimeEdit* m_pickers[4] = {};
};
