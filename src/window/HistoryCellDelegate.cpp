#include "HistoryCellDelegate.h"

void HistoryCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    GridCellDelegate::initStyleOption(option, index);
    // Every cell, the Serial column included, on the grid's own ground.
    option->backgroundBrush = option->palette.base();
    centreOnOneLine(option);
}
