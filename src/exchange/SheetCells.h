#pragma once

#include <QString>
#include <QVector>

// The cells of a workbook's sheet as the exchange reads them, row 0 / column 0
// being A1. Cells outside what was read are empty.
class SheetCells {
public:
    struct Cell {
        QString value;   // the cell's value as text
        QString display; // the text shown in the cell
    };

    SheetCells(int rows, int columns);

    // The value as text: a text as stored, a number without needless decimals,
    // a date "yyyy/MM/dd", a time "HH:mm:ss", "True"/"False", empty for none.
    QString valueText(int row, int column) const;
    // The displayed text: a text cell's text, else its value text.
    QString text(int row, int column) const;

    void set(int row, int column, const Cell& cell);
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }

private:
    int m_rows;
    int m_columns;
    QVector<Cell> m_cells;
};
