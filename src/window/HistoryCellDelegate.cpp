#include "HistoryCellDelegate.h"

void HistoryCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    GridCellDelegate::initStyleOption(option, index);
    centreOnOneLine(option);
}
