#pragma once

#include "GridView.h"

// The settings grid on screen. Its choice cells lie under their combo
// boxes: moving onto one leaves the focus in the grid, so that keys keep
// moving through the table and never change a choice, and a character
// typed there goes to the rules like any other cell's text. Tab never walks
// its cells: from the grid, its cell editor or a combo it goes on to the
// next control, as the grid takes no focus by Tab either.
class SettingsGrid : public GridView {
    Q_OBJECT
public:
    SettingsGrid(StringGridModel& model, QWidget* parent);

signals:
    void typedOverCombo(const QModelIndex& index, const QString& text);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};
