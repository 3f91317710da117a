#include "HistoryPage.h"

#include "ControlFactory.h"
#include "GridView.h"
#include "HistoryCellDelegate.h"
#include "WheelGuard.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

constexpr QSize ButtonSize{85, 31};

QDateEdit* datePicker(QWidget* parent, const char* name, QDate value) {
    auto* edit = new QDateEdit(value, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    WheelGuard::guard(*edit);
    return edit;
}

QTimeEdit* timePicker(QWidget* parent, const char* name, QTime value) {
    auto* edit = new QTimeEdit(value, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("H:mm:ss"));
    WheelGuard::guard(*edit);
    return edit;
}

} // namespace

HistoryPage::HistoryPage(StringGridModel& grid, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ts3"));
    QScrollArea* box = ControlFactory::scrollBox(this, "scrlbx3");
    auto* content = new QWidget(box);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildRangePanel(content));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(buildButtons(content));
    row->addWidget(buildGrid(grid, content), 1);
    column->addLayout(row, 1);
    ControlFactory::hiddenButton(content, "btn2", QStringLiteral(u"清空界面记录"));
    ControlFactory::hiddenButton(content, "btn5", QStringLiteral(u"装载历史记录"));
    box->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
}

QWidget* HistoryPage::buildRangePanel(QWidget* parent) {
    QWidget* panel = ControlFactory::panel(parent, "pnl3");
    panel->setFixedHeight(47);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(6);
    row->addWidget(ControlFactory::button(panel, "btn19", QStringLiteral("Read data"), ButtonSize));
    row->addSpacing(18);
    row->addWidget(ControlFactory::label(panel, "lbl1", QStringLiteral("Start:")));
    row->addWidget(m_dtp1 = datePicker(panel, "dtp1", QDate(2015, 3, 3)));
    row->addWidget(m_dtp2 = timePicker(panel, "dtp2", QTime(0, 0)));
    row->addSpacing(18);
    row->addWidget(ControlFactory::label(panel, "lbl2", QStringLiteral("End:")));
    row->addWidget(m_dtp3 = datePicker(panel, "dtp3", QDate::currentDate()));
    row->addWidget(m_dtp4 = timePicker(panel, "dtp4", QTime::currentTime()));
    row->addSpacing(18);
    row->addWidget(ControlFactory::button(panel, "btn20", QStringLiteral("Filter"), ButtonSize));
    row->addStretch();
    return panel;
}

QWidget* HistoryPage::buildButtons(QWidget* parent) {
    QWidget* panel = ControlFactory::panel(parent, "pnl7");
    panel->setFixedWidth(100);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 8, 7, 8);
    column->setSpacing(8);
    column->addWidget(
        ControlFactory::button(panel, "btn18", QStringLiteral("Export.CSV"), ButtonSize));
    column->addWidget(
        ControlFactory::button(panel, "btn13", QStringLiteral("Export.XLS"), ButtonSize));
    column->addWidget(
        ControlFactory::button(panel, "btn23", QStringLiteral("Delete all"), ButtonSize));
    column->addStretch();
    return panel;
}

// The grid scrolls itself: it lives in ScrollBox2 at the box's size rather
// than as tall as all its rows, and follows the scroll thumb live.
QWidget* HistoryPage::buildGrid(StringGridModel& grid, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("ScrollBox2"));
    m_grid = new GridView("strngrd4", grid, {38, 71, 74, 70, 95, 112, 129, 235}, box);
    m_grid->setItemDelegate(new HistoryCellDelegate(m_grid));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // "No." takes no width, as at start-up; hidden, it is also passed over
    // by the cursor, which would vanish there. Only the view hides it: the
    // exports and the compaction read the table.
    m_grid->setColumnHidden(1, true);
    // The header row shares the data cells' ground, lined like the grid.
    m_grid->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView { background: palette(base); }"
        " QHeaderView::section { background: palette(base); border: 0px;"
        " border-right: 1px solid palette(mid); border-bottom: 1px solid palette(mid); }"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    return box;
}

HistoryRange HistoryPage::range() const {
    return {m_dtp1->date(), m_dtp2->time(), m_dtp3->date(), m_dtp4->time()};
}

void HistoryPage::setEndToNow() {
    m_dtp3->setDate(QDate::currentDate());
    m_dtp4->setTime(QTime::currentTime());
}
