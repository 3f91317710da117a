#pragma once

#include "HistoryRange.h"

#include <QString>

class SettingsChoices;
class StringGridModel;
class SwitchTimer;

// Everything the device link needs of the main window, and nothing more. The
// window implements it over its widgets; tests implement it with a recorder.
class DeviceSeam {
public:
    virtual ~DeviceSeam() = default;

    virtual StringGridModel& settingsGrid() = 0;
    virtual StringGridModel& numberGrid() = 0;
    virtual StringGridModel& historyGrid() = 0;
    virtual SettingsChoices& choices() = 0;

    // Status panel 2, written directly (the status controller adds the clear timer).
    virtual void setStatusText(const QString& text) = 0;

    virtual void setProgressVisible(bool visible) = 0;
    virtual void setProgressPosition(int position) = 0;

    virtual SwitchTimer& receiveTimer() = 0; // tmr1
    virtual SwitchTimer& statusTimer() = 0;  // tmr2

    // Modal, empty caption, one OK button; returns when the box is closed.
    virtual void showMessage(const QString& text) = 0;

    virtual QString passwordText() const = 0;
    // order is 0..19 in the operation lock's order; name is the button's name.
    virtual void setOperationEnabled(int order, const QString& button, bool enabled) = 0;

    virtual HistoryRange historyRange() const = 0;
};
