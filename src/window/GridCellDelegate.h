#pragma once

#include <QStyledItemDelegate>

// Cell drawing shared by the string grids: the fixed column keeps the
// button-face ground that tells it apart from the data cells.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
