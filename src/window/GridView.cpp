#include "GridView.h"

#include "GridCellDelegate.h"
#include "device/StringGridModel.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>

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
