#include "StringGridModel.h"

StringGridModel::StringGridModel(int columns, int rows, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns), m_rows(rows), m_cells(columns * rows) {}

void StringGridModel::setRows(int rows) {
    beginResetModel();
    m_rows = rows;
    m_cells.resize(m_columns * rows);
    endResetModel();
}

bool StringGridModel::inside(int column, int row) const {
    return column >= 0 && column < m_columns && row >= 0 && row < m_rows;
}

QString StringGridModel::cell(int column, int row) const {
    return inside(column, row) ? m_cells[row * m_columns + column] : QString();
}

void StringGridModel::setCell(int column, int row, const QString& text) {
    if (!inside(column, row))
        return;
    QString& slot = m_cells[row * m_columns + column];
    if (slot == text)
        return;
    slot = text;
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, column, column);
        return;
    }
    const QModelIndex at = index(row - 1, column);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

void StringGridModel::clearCells(int firstColumn, int lastColumn, int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (inside(column, row))
                m_cells[row * m_columns + column].clear();
        }
    }
    if (firstRow < 1)
        firstRow = 1;
    if (lastRow >= firstRow)
        emit dataChanged(index(firstRow - 1, firstColumn), index(lastRow - 1, lastColumn));
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows - 1;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cell(index.column(), index.row() + 1);
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setCell(index.column(), index.row() + 1, value.toString());
    return true;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return cell(section, 0);
    return section + 1;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Column 0 is the fixed column: labels and serials, never selected or edited.
    if (index.column() == 0)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
