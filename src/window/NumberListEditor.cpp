#include "NumberListEditor.h"

#include "GridView.h"
#include "NumberCellText.h"
#include "NumberListDelegate.h"
#include "NumberListPickers.h"
#include "device/StringGridModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>

namespace {

QString flagText(bool yes) {
    return yes ? QStringLiteral("yes") : QStringLiteral("no");
}

bool isFlag(int column) {
    return column == NumberCellText::Always || column == NumberCellText::Delete;
}

} // namespace

NumberListEditor::NumberListEditor(GridView& grid, StringGridModel& model, QWidget& parent,
                                   QWidget& box)
    : QObject(&parent), m_grid(grid), m_model(model), m_box(box),
      m_pickers(new NumberListPickers(grid, model, parent)) {
    grid.setItemDelegate(new NumberListDelegate(m_glyphs, &grid));
    grid.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(grid.selectionModel(), &QItemSelectionModel::currentChanged, this,
            &NumberListEditor::currentCellChanged);
    // Only a click toggles a flag: moving onto one by keys or the wheel does not.
    connect(&grid, &QAbstractItemView::clicked, this, &NumberListEditor::strngrd3Click);
    grid.installEventFilter(this);
    box.installEventFilter(this);
    for (QWidget* child : box.findChildren<QWidget*>())
        child->installEventFilter(this);
}

void NumberListEditor::LoadCheckGlyphs() {
    m_glyphs.LoadCheckGlyphs(m_grid);
}

void NumberListEditor::currentCellChanged(const QModelIndex& current) {
    m_pickers->strngrd3SelectCell(current.column());
    if (m_grid.hasFocus())
        m_pickers->placeAtCurrent();
}

void NumberListEditor::strngrd3Click(const QModelIndex& index) {
    if (isFlag(index.column()))
        toggleFlag(index.column(), index.row() + 1);
}

// "yes" becomes "no"; anything else becomes "yes", and the row's dates go.
void NumberListEditor::toggleFlag(int column, int row) {
    if (m_model.cell(column, row) == QLatin1String("yes")) {
        m_model.setCell(column, row, flagText(false));
        return;
    }
    m_model.setCell(column, row, flagText(true));
    m_pickers->sendPickersToBack();
    m_model.clearCells(NumberCellText::StartDate, NumberCellText::EndTime, row, row);
}

void NumberListEditor::btn6Click() {
    AllAlwaysState = !AllAlwaysState;
    writeColumn(NumberCellText::Always, AllAlwaysState);
}

void NumberListEditor::btn7Click() {
    DeleteAllState = !DeleteAllState;
    writeColumn(NumberCellText::Delete, DeleteAllState);
}

// Every entry, with or without a number.
void NumberListEditor::writeColumn(int column, bool yes) {
    const QString text = flagText(yes);
    for (int row = 1; row < m_model.rows(); ++row)
        m_model.setCell(column, row, text);
}

void NumberListEditor::btn11Click() {
    const int last = m_model.rows() - 1;
    m_model.clearCells(NumberCellText::Number, NumberCellText::EndTime, 1, last);
    writeColumn(NumberCellText::Always, false);
    writeColumn(NumberCellText::Delete, false);
}

// With a picker or a button focused, each wheel event scrolls the grid by
// one row, whatever its step. Over a picker it does so whatever holds the
// focus: the wheel never steps a picker's value.
bool NumberListEditor::scrlbx1MouseWheel(const QWidget& over, const QWheelEvent& event) {
    const QWidget* focus = QApplication::focusWidget();
    const bool gridFocused = focus && (focus == &m_grid || m_grid.isAncestorOf(focus));
    if (!m_pickers->holds(over) && (!focus || !m_box.isAncestorOf(focus) || gridFocused))
        return false;
    m_grid.scrollOneRow(event);
    return true;
}

bool NumberListEditor::spaceOnFlag() {
    const QModelIndex current = m_grid.currentIndex();
    if (!current.isValid() || !isFlag(current.column()))
        return false;
    // The wheel may have scrolled the flag away; the user sees what Space does.
    m_grid.scrollTo(current);
    toggleFlag(current.column(), current.row() + 1);
    return true;
}

bool NumberListEditor::eventFilter(QObject* watched, QEvent* event) {
    // The calendar's drop-down is a window of its own and keeps its wheel.
    const auto* over = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Wheel && over->window() == m_box.window())
        return scrlbx1MouseWheel(*over, static_cast<const QWheelEvent&>(*event));
    if (watched == &m_grid && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() == Qt::Key_Space && key.modifiers() == Qt::NoModifier)
            return spaceOnFlag();
    }
    return QObject::eventFilter(watched, event);
}
