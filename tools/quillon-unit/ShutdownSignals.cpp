#include "ShutdownSignals.h"

namespace {
volatile sig_atomic_t shutdownRequested = 0;

void requestShutdown(int) {
    shutdownRequested = 1;
}
} // namespace

ShutdownSignals::ShutdownSignals() {
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    sigprocmask(SIG_BLOCK, &blocked, &m_waitMask);
    sigdelset(&m_waitMask, SIGINT);
    sigdelset(&m_waitMask, SIGTERM);

    struct sigaction action {};
    action.sa_handler = requestShutdown;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A test that stops reading our stdout must not kill us before the save.
    signal(SIGPIPE, SIG_IGN);
}

bool ShutdownSignals::raised() const {
    return shutdownRequested != 0;
}
