#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

// A string grid: every cell is a text addressed by (column, row). Row 0 holds
// the column headers; column 0 is the fixed column (labels or serials).
// Views see rows 1.. as model rows and row 0 as the horizontal header.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    StringGridModel(int columns, int rows, QObject* parent = nullptr);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    void setRows(int rows);

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    void clearCells(int firstColumn, int lastColumn, int firstRow, int lastRow);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool inside(int column, int row) const;

    int m_columns = 0;
    int m_rows = 0;
    QVector<QString> m_cells;
};
