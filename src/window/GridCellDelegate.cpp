#include "GridCellDelegate.h"

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() == 0)
        option->backgroundBrush = option->palette.button();
}
