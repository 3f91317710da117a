#pragma once

#include <QTableView>
#include <QVector>

class StringGridModel;

// A string grid on screen: the model's row 0 as the column headers, column 0
// as the fixed column, fixed column widths and uniform rows so that thousands
// of rows scroll without measuring any of them.
class GridView : public QTableView {
    Q_OBJECT
public:
    static constexpr int RowHeight = 24;

    GridView(const char* name, StringGridModel& model, const QVector<int>& columnWidths,
             QWidget* parent);

    // Grid rows count from the header row, as the tables are addressed.
    void setGridRowHeight(int gridRow, int height);

private:
    void applyColumnWidths();

    QVector<int> m_columnWidths;
};
