#pragma once

#include <QWidget>

class GridView;
class NumberListEditor;
class StringGridModel;

// ts2: the number list's buttons and grid, with the four date and time
// pickers that the number-list editor lays over the date and time cells.
class NumberListPage : public QWidget {
    Q_OBJECT
public:
    NumberListPage(StringGridModel& grid, QWidget* parent);

    GridView& grid() const { return *m_grid; }
    NumberListEditor& editor() const { return *m_editor; }
    void setEndPickersToNow();
    void sendPickersToBack();

private:
    QWidget* buildButtons(QWidget* parent);

    GridView* m_grid = nullptr;
    NumberListEditor* m_editor = nullptr;
};
