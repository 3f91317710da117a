#include "NumberListPage.h"

#include "ControlFactory.h"
#include "GridView.h"
#include "NumberListEditor.h"
#include "NumberListPickers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr QSize ButtonSize{85, 30};

struct ButtonText {
    const char* name;
    const char* caption;
};

constexpr ButtonText Buttons[] = {
    {"btn10", "Read"},        {"btn9", "Save"},        {"btn14", "Import .XLS"},
    {"btn15", "Export .XLS"}, {"btn3", "Export .CSV"}, {"btn6", "All Always"},
    {"btn7", "Delete all"},
};

} // namespace

NumberListPage::NumberListPage(StringGridModel& grid, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ts2"));
    QScrollArea* box = ControlFactory::scrollBox(this, "scrlbx1");
    auto* content = new QWidget(box);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildButtons(content));
    m_grid = new GridView("strngrd3", grid, {45, 145, 83, 91, 89, 86, 78, 76}, content);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setTabKeyNavigation(true);
    row->addWidget(m_grid, 1);
    ControlFactory::hiddenButton(content, "btn11", QStringLiteral(u"清空界面信息"));
    box->setWidget(content);
    m_editor = new NumberListEditor(*m_grid, grid, *content, *box);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
}

QWidget* NumberListPage::buildButtons(QWidget* parent) {
    QWidget* panel = ControlFactory::panel(parent, "pnl6");
    panel->setFixedWidth(100);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 8, 7, 8);
    column->setSpacing(8);
    for (const ButtonText& b : Buttons)
        column->addWidget(
            ControlFactory::button(panel, b.name, QString::fromLatin1(b.caption), ButtonSize));
    column->addStretch();
    return panel;
}

void NumberListPage::setEndPickersToNow() {
    m_editor->pickers().setEndPickersToNow();
}

void NumberListPage::sendPickersToBack() {
    m_editor->pickers().sendPickersToBack();
}
