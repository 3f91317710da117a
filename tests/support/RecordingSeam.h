#pragma once

#include "device/DeviceSeam.h"
#include "device/SettingsChoices.h"
#include "device/StringGridModel.h"
#include "device/SwitchTimer.h"

#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

struct BuildProfile;

// The window as the device link sees it, held in memory: tables with their
// start-up headers and serials, and a record of every status text, message
// box and operation switch.
class RecordingSeam : public DeviceSeam {
public:
    explicit RecordingSeam(const BuildProfile& profile);

    StringGridModel& settingsGrid() override { return m_settings; }
    StringGridModel& numberGrid() override { return m_numbers; }
    StringGridModel& historyGrid() override { return m_history; }
    SettingsChoices& choices() override { return m_choices; }

    void setStatusText(const QString& text) override;
    QString statusText() const { return m_status; }
    void setProgressVisible(bool visible) override { m_progressVisible = visible; }
    bool progressVisible() const { return m_progressVisible; }
    void setProgressPosition(int position) override;
    int progressPosition() const { return m_progress; }

    SwitchTimer& receiveTimer() override { return m_tmr1; }
    SwitchTimer& statusTimer() override { return m_tmr2; }

    void showMessage(const QString& text) override;
    QString passwordText() const override { return password; }
    void setOperationEnabled(int order, const QString& button, bool enabled) override;
    HistoryRange historyRange() const override { return range; }

    // What the device link did, in order.
    QStringList statuses;     // every text written to panel 2, repeats of the same text folded
    QStringList messages;     // every message box
    QVector<int> progressLog; // every position set
    QVector<bool> operations = QVector<bool>(20, false);
    QStringList operationNames = QStringList(QVector<QString>(20));

    QString password = QStringLiteral("7095");
    HistoryRange range;
    // Runs while a message box is "open", e.g. to feed bytes in a nested loop.
    std::function<void(const QString&)> whileMessageOpen;

private:
    StringGridModel m_settings{3, 23};
    StringGridModel m_numbers;
    StringGridModel m_history{8, 1001};
    SettingsChoices m_choices;
    SwitchTimer m_tmr1;
    SwitchTimer m_tmr2;
    QString m_status;
    bool m_progressVisible = true;
    int m_progress = 0;
};
