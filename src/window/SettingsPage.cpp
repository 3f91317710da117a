#include "SettingsPage.h"

#include "ControlFactory.h"
#include "SettingsEditor.h"
#include "SettingsGrid.h"
#include "device/StringGridModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize ButtonSize{85, 31};

} // namespace

SettingsPage::SettingsPage(StringGridModel& grid, SettingsChoices& choices, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ts1"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildButtons());
    buildGrid(grid);
    layout->addWidget(m_grid, 1);
    for (int c = 0; c < SettingsChoices::Count; ++c)
        placeCombo(choices, SettingsChoices::Choice(c));
}

GridView& SettingsPage::grid() const {
    return *m_grid;
}

QWidget* SettingsPage::buildButtons() {
    QWidget* panel = ControlFactory::panel(this, "pnl14");
    panel->setFixedWidth(100);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 8, 7, 8);
    column->setSpacing(8);
    column->addWidget(
        ControlFactory::button(panel, "btn21", QStringLiteral("Read Settings"), ButtonSize));
    column->addWidget(
        ControlFactory::button(panel, "btn22", QStringLiteral("Save Settings"), ButtonSize));
    column->addWidget(
        ControlFactory::button(panel, "btn16", QStringLiteral("Import profile"), ButtonSize));
    column->addWidget(
        ControlFactory::button(panel, "btn17", QStringLiteral("Export profile"), ButtonSize));
    column->addStretch();
    return panel;
}

void SettingsPage::buildGrid(StringGridModel& grid) {
    m_grid = new SettingsGrid(grid, this);
    m_grid->setGridRowHeight(1, 22);
    m_grid->setGridRowHeight(8, 26);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The settings grid is left out of the Tab order, as on the desktop.
    m_grid->setFocusPolicy(Qt::ClickFocus);
    m_editor = new SettingsEditor(*m_grid, grid, this);
}

// The combo box follows its choice both ways; its item index is the value.
void SettingsPage::placeCombo(SettingsChoices& choices, SettingsChoices::Choice choice) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(SettingsChoices::comboName(choice));
    combo->addItems(SettingsChoices::items(choice));
    combo->setCurrentIndex(choices.index(choice));
    connect(combo, &QComboBox::currentIndexChanged, &choices,
            [&choices, choice](int index) { choices.setIndex(choice, index); });
    connect(&choices, &SettingsChoices::indexChanged, combo,
            [combo, choice](SettingsChoices::Choice c, int index) {
                if (c == choice)
                    combo->setCurrentIndex(index);
            });
    connect(&choices, &SettingsChoices::shown, combo, [combo, choice](SettingsChoices::Choice c) {
        if (c == choice)
            combo->show();
    });
    const int row = SettingsChoices::tableRow(choice);
    m_grid->setIndexWidget(m_grid->model()->index(row - 1, 1), combo);
    m_editor->watchCombo(*combo, row);
}
