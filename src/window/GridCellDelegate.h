#pragma once

#include <QStyledItemDelegate>

// Cell drawing shared by the string grids: the fixed column keeps the
// button-face ground that tells it apart from the data cells.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Centred both ways on one line, cut at the cell's edges rather than
    // shortened: a text from the unit or a workbook never opens a second line.
    static void centreOnOneLine(QStyleOptionViewItem* option);
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
