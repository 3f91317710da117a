#include "SheetCells.h"

SheetCells::SheetCells(int rows, int columns)
    : m_rows(rows), m_columns(columns), m_cells(rows * columns) {}

QString SheetCells::valueText(int row, int column) const {
    if (row >= m_rows || column >= m_columns)
        return {};
    return m_cells[row * m_columns + column].value;
}

QString SheetCells::text(int row, int column) const {
    if (row >= m_rows || column >= m_columns)
        return {};
    return m_cells[row * m_columns + column].display;
}

void SheetCells::set(int row, int column, const Cell& cell) {
    if (row < m_rows && column < m_columns)
        m_cells[row * m_columns + column] = cell;
}
