#pragma once

#include <QTableView>
#include <QVector>

class QHeaderView;
class QWheelEvent;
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

    // Puts a header of the grid's own drawing in place of the plain one.
    void setColumnHeader(QHeaderView* header);

    // A string grid has no type-ahead search: a key that opens no editor
    // leaves the current cell where it is.
    void keyboardSearch(const QString&) override {}

    // One row per wheel event, whatever its step; the current cell stays.
    void scrollOneRow(const QWheelEvent& event);

protected:
    // A key that starts an edit brings its cell into view: the wheel scrolls
    // without moving the current cell, and no change is made out of sight.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

    // Column 0 holds labels or serials and row 0 the headers: neither is
    // ever the current cell, by keys, Tab or the mouse.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void applyColumnWidths();
    bool overFixedColumn(const QMouseEvent& event) const;
    int firstDataColumn() const;

    QVector<int> m_columnWidths;
};
