#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <functional>

// Runs the event loop until over() holds or the time-out passes, sleeping
// while no event is due, so that a waiting benchmark burns no CPU of its own.
class EventWait {
public:
    static bool until(const std::function<bool()>& over, std::chrono::milliseconds timeout) {
        // The guard's time-out is itself an event: it wakes the last wait.
        QTimer guard;
        guard.setSingleShot(true);
        guard.start(timeout);
        while (!over() && guard.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return over();
    }
};
