#pragma once

#include "GridCellDelegate.h"

// The settings grid's cells: texts drawn from the left on one line and cut
// at the cell's edge, as the grid draws them; a line editor that reports
// every change the user makes to its text, and none for a "Description"
// cell, which is there to be read.
class SettingsCellDelegate : public GridCellDelegate {
    Q_OBJECT
public:
    using GridCellDelegate::GridCellDelegate;

    static constexpr int DescriptionColumn = 2;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

signals:
    void textEdited(const QModelIndex& index, const QString& text) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
