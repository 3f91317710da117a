#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// A timer with the desktop rule the device link relies on: switching on a
// timer that is already on does not restart it, and neither does setting the
// interval it already has.
//
// The device link switches its timers for every received byte, so the state
// is kept here, where asking is cheap: QTimer's own answers go through its
// bindable properties.
class SwitchTimer : public QObject {
    Q_OBJECT
public:
    explicit SwitchTimer(std::chrono::milliseconds interval, QObject* parent = nullptr);

    void switchOn();
    void switchOff();
    bool isOn() const { return m_on; }
    void setInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds interval() const { return m_interval; }

signals:
    void tick();

private:
    QTimer m_timer;
    std::chrono::milliseconds m_interval;
    bool m_on = false;
};
