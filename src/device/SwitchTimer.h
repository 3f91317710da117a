#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// A timer with the desktop rule the device link relies on: switching on a
// timer that is already on does not restart it, and neither does setting the
// interval it already has.
class SwitchTimer : public QObject {
    Q_OBJECT
public:
    explicit SwitchTimer(std::chrono::milliseconds interval, QObject* parent = nullptr);

    void switchOn();
    void switchOff();
    bool isOn() const { return m_timer.isActive(); }
    void setInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds interval() const { return m_timer.intervalAsDuration(); }

signals:
    void tick();

private:
    QTimer m_timer;
};
