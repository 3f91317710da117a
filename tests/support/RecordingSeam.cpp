#include "RecordingSeam.h"

#include "device/BuildProfile.h"
#include "device/TableSetup.h"

#include <chrono>

using namespace std::chrono_literals;

RecordingSeam::RecordingSeam(const BuildProfile& profile)
    : m_numbers(8, profile.numberEntries + 1), m_tmr1(3000ms), m_tmr2(3000ms) {
    TableSetup::setUpSettings(m_settings, m_choices, profile);
    TableSetup::setUpNumberList(m_numbers, profile);
    TableSetup::setUpHistory(m_history);
}

// The last text logged is always the one shown: the same text again changes nothing.
void RecordingSeam::setStatusText(const QString& text) {
    if (!statuses.isEmpty() && m_status == text)
        return;
    m_status = text;
    statuses << text;
}

void RecordingSeam::setProgressPosition(int position) {
    m_progress = position;
    progressLog << position;
}

void RecordingSeam::showMessage(const QString& text) {
    messages << text;
    if (whileMessageOpen)
        whileMessageOpen(text);
}

void RecordingSeam::setOperationEnabled(int order, const QString& button, bool enabled) {
    operations[order] = enabled;
    operationNames[order] = button;
}
