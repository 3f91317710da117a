#include "FormSeam.h"

#include "HistoryPage.h"
#include "MessageBoxes.h"
#include "ProgressBar.h"
#include "StatusPanels.h"
#include "WindowTables.h"

#include <QLineEdit>
#include <QPushButton>

FormSeam::FormSeam(WindowTables& tables, SwitchTimer& tmr1, SwitchTimer& tmr2,
                   const Widgets& widgets)
    : m_tables(tables), m_tmr1(tmr1), m_tmr2(tmr2), m_widgets(widgets) {}

StringGridModel& FormSeam::settingsGrid() {
    return m_tables.settings;
}

StringGridModel& FormSeam::numberGrid() {
    return m_tables.numbers;
}

StringGridModel& FormSeam::historyGrid() {
    return m_tables.history;
}

SettingsChoices& FormSeam::choices() {
    return m_tables.choices;
}

void FormSeam::setStatusText(const QString& text) {
    m_widgets.status.setStatusText(text);
}

void FormSeam::setProgressVisible(bool visible) {
    m_widgets.status.progressBar().setVisible(visible);
}

void FormSeam::setProgressPosition(int position) {
    m_widgets.status.progressBar().setPosition(position);
}

void FormSeam::showMessage(const QString& text) {
    MessageBoxes::inform(&m_widgets.window, text);
}

QString FormSeam::passwordText() const {
    return m_widgets.password.text();
}

void FormSeam::setOperationEnabled(int, const QString& button, bool enabled) {
    if (auto* b = m_widgets.window.findChild<QPushButton*>(button))
        b->setEnabled(enabled);
}

HistoryRange FormSeam::historyRange() const {
    return m_widgets.history.range();
}
