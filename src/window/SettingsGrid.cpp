#include "SettingsGrid.h"

#include "SettingsHeaderView.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

// Typing reaches the view as a key or, from an input method, as its commit.
QString typedText(const QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        return static_cast<const QKeyEvent*>(event)->text();
    if (event->type() == QEvent::InputMethod)
        return static_cast<const QInputMethodEvent*>(event)->commitString();
    return {};
}

} // namespace

SettingsGrid::SettingsGrid(StringGridModel& model, QWidget* parent)
    : GridView("strngrd_write", model, {275, 201, 391}, parent) {
    setColumnHeader(new SettingsHeaderView(this));
    setTabKeyNavigation(false);
}

// The view would hand the focus to a cell's widget for any trigger.
bool SettingsGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!indexWidget(index))
        return GridView::edit(index, trigger, event);
    const QString text = trigger == AnyKeyPressed && event ? typedText(event) : QString();
    if (text.isEmpty())
        return false;
    scrollTo(index);
    emit typedOverCombo(index, text);
    return true;
}

// The editor's Tab asks for the next cell; here it leaves the grid instead.
void SettingsGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if (!next && hint != QAbstractItemDelegate::EditPreviousItem) {
        GridView::closeEditor(editor, hint);
        return;
    }
    GridView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    focusNextPrevChild(next);
}
