#include "SwitchTimer.h"

SwitchTimer::SwitchTimer(std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent), m_interval(interval) {
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &SwitchTimer::tick);
}

void SwitchTimer::switchOn() {
    if (m_on)
        return;
    m_timer.start();
    m_on = true;
}

void SwitchTimer::switchOff() {
    if (!m_on)
        return;
    m_timer.stop();
    m_on = false;
}

void SwitchTimer::setInterval(std::chrono::milliseconds interval) {
    if (m_interval == interval)
        return;
    m_interval = interval;
    // A changed interval on a running timer starts a fresh period, as on the desktop.
    m_timer.setInterval(interval);
    if (m_on)
        m_timer.start();
}
