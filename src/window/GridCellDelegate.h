#pragma once

#include <QStyledItemDelegate>

// Cell drawing and the cell editor shared by the string grids: the fixed
// column keeps the button-face ground that tells it apart from the data cells.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A line editor that keeps to its cell however long its text grows.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    // On one line, cut at the cell's edges rather than shortened: a text from
    // the unit or a workbook never opens a second line or ends in an ellipsis.
    static void keepOnOneLine(QStyleOptionViewItem* option);
    // The same, centred both ways.
    static void centreOnOneLine(QStyleOptionViewItem* option);
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
