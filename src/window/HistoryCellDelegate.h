#pragma once

#include "GridCellDelegate.h"

// strngrd4DrawCell: every history cell on one line, centred both ways and
// cut off at the cell's edges rather than shortened with an ellipsis.
class HistoryCellDelegate : public GridCellDelegate {
    Q_OBJECT
public:
    using GridCellDelegate::GridCellDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
