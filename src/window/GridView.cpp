#include "GridView.h"

#include "GridCellDelegate.h"
#include "device/StringGridModel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int FixedColumn = 0;

} // namespace

GridView::GridView(const char* name, StringGridModel& model, const QVector<int>& columnWidths,
                   QWidget* parent)
    : QTableView(parent), m_columnWidths(columnWidths) {
    setObjectName(QString::fromLatin1(name));
    setModel(&model);
    setItemDelegate(new GridCellDelegate(this));
    setWordWrap(false);
    setCornerButtonEnabled(false);

    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(RowHeight);

    setColumnHeader(horizontalHeader());
    // A reset (the number list changes its row count at start) gives the
    // header default sections again.
    connect(&model, &QAbstractItemModel::modelReset, this, &GridView::applyColumnWidths);
}

void GridView::setColumnHeader(QHeaderView* header) {
    setHorizontalHeader(header);
    header->setFixedHeight(RowHeight);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setMinimumSectionSize(0);
    applyColumnWidths();
    header->setSectionResizeMode(QHeaderView::Fixed);
}

void GridView::applyColumnWidths() {
    for (int c = 0; c < m_columnWidths.size(); ++c)
        horizontalHeader()->resizeSection(c, m_columnWidths[c]);
}

void GridView::setGridRowHeight(int gridRow, int height) {
    if (gridRow == 0)
        horizontalHeader()->setFixedHeight(height);
    else
        setRowHeight(gridRow - 1, height);
}

void GridView::scrollOneRow(const QWheelEvent& event) {
    const int delta = event.angleDelta().y();
    if (delta != 0)
        verticalScrollBar()->triggerAction(delta < 0 ? QAbstractSlider::SliderSingleStepAdd
                                                     : QAbstractSlider::SliderSingleStepSub);
}

// The editor opens with the key that opened it and commits nothing yet; it
// moves into view with its cell.
bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTableView::edit(index, trigger, event))
        return false;
    if (trigger == AnyKeyPressed || trigger == EditKeyPressed)
        scrollTo(index);
    return true;
}

// The view's own moves treat column 0 as any other: Left, Home and a Tab that
// wraps would land on it, and so would the first cell given on focus.
QModelIndex GridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    if (next.column() != FixedColumn)
        return next;
    const QModelIndex current = currentIndex();
    if (current.isValid() && cursorAction == MoveLeft)
        return current;
    if (current.isValid() && cursorAction == MovePrevious) {
        const int rows = model()->rowCount();
        const int row = (next.row() + rows - 1) % rows;
        return model()->index(row, model()->columnCount() - 1);
    }
    return next.siblingAtColumn(firstDataColumn());
}

// A fixed cell takes no click, and a drag over one leaves the current cell.
void GridView::mousePressEvent(QMouseEvent* event) {
    if (overFixedColumn(*event))
        return;
    QTableView::mousePressEvent(event);
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton && overFixedColumn(*event))
        return;
    QTableView::mouseMoveEvent(event);
}

bool GridView::overFixedColumn(const QMouseEvent& event) const {
    return indexAt(event.position().toPoint()).column() == FixedColumn;
}

// The history's record-number column is there but has no width.
int GridView::firstDataColumn() const {
    int column = FixedColumn + 1;
    while (column + 1 < model()->columnCount() &&
           (isColumnHidden(column) || columnWidth(column) == 0))
        ++column;
    return column;
}
