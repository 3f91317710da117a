#include "SwitchTimer.h"

SwitchTimer::SwitchTimer(std::chrono::milliseconds interval, QObject* parent) : QObject(parent) {
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &SwitchTimer::tick);
}

void SwitchTimer::switchOn() {
    if (!m_timer.isActive())
        m_timer.start();
}

void SwitchTimer::switchOff() {
    m_timer.stop();
}

void SwitchTimer::setInterval(std::chrono::milliseconds interval) {
    if (m_timer.intervalAsDuration() == interval)
        return;
    // A changed interval on a running timer starts a fresh period, as on the desktop.
    m_timer.setInterval(interval);
    if (m_timer.isActive())
        m_timer.start();
}
