#pragma once

#include <signal.h>

// SIGINT and SIGTERM, let through only while the main loop waits, so a
// shutdown never lands in the middle of an answer or a save.
class ShutdownSignals {
public:
    ShutdownSignals();
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

    // The signal mask to wait with.
    const sigset_t* waitMask() const { return &m_waitMask; }
    bool raised() const;

private:
    sigset_t m_waitMask{};
};
