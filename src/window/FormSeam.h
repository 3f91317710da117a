#pragma once

#include "device/DeviceSeam.h"

class HistoryPage;
class QLineEdit;
class QWidget;
class StatusPanels;
struct WindowTables;

// The device link's way into the main window, over the window's own
// widgets: its tables, status bar, timers, message boxes, password box,
// operation buttons and the history range pickers.
class FormSeam : public DeviceSeam {
public:
    struct Widgets {
        QWidget& window;
        StatusPanels& status;
        QLineEdit& password;
        HistoryPage& history;
    };

    FormSeam(WindowTables& tables, SwitchTimer& tmr1, SwitchTimer& tmr2, const Widgets& widgets);

    StringGridModel& settingsGrid() override;
    StringGridModel& numberGrid() override;
    StringGridModel& historyGrid() override;
    SettingsChoices& choices() override;

    void setStatusText(const QString& text) override;
    void setProgressVisible(bool visible) override;
    void setProgressPosition(int position) override;

    SwitchTimer& receiveTimer() override { return m_tmr1; }
    SwitchTimer& statusTimer() override { return m_tmr2; }

    void showMessage(const QString& text) override;
    QString passwordText() const override;
    void setOperationEnabled(int order, const QString& button, bool enabled) override;
    HistoryRange historyRange() const override;

private:
    WindowTables& m_tables;
    SwitchTimer& m_tmr1;
    SwitchTimer& m_tmr2;
    Widgets m_widgets;
};
