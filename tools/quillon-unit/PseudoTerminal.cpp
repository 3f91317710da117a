/*
 * Opens a pseudo-terminal pair and publishes its slave under a symbolic link, in the order each
 * step needs. The master is granted and unlocked before ptsname names the slave. The slave is set
 * raw before the link appears, and the link comes last. Each failing step throws std::system_error
 * with errno, and descriptors already opened are closed by their members' destructors.
 */
#include "PseudoTerminal.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace {
// Takes errno at throw time, so it must run right after the failing call unless errno is set
// first.
[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}
} // namespace

PseudoTerminal::PseudoTerminal(std::string linkPath) : m_linkPath(std::move(linkPath)) {
    openMaster();
    openSlave();
    makeLink();
}

// Non-blocking, so a reader that stops draining the port cannot freeze us.
void PseudoTerminal::openMaster() {
    m_master = FileDescriptor(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (m_master.get() < 0)
        fail("posix_openpt");
    if (::grantpt(m_master.get()) != 0 || ::unlockpt(m_master.get()) != 0)
        fail("grantpt/unlockpt");
    // ptsname returns shared static storage, so the name is copied at once.
    const char* name = ::ptsname(m_master.get());
    if (name == nullptr)
        fail("ptsname");
    m_slaveName = name;
    const int flags = ::fcntl(m_master.get(), F_GETFL);
    if (flags < 0 || ::fcntl(m_master.get(), F_SETFL, flags | O_NONBLOCK) != 0)
        fail("fcntl on the pseudo-terminal");
}

// Raw from the start: an echoing line discipline would bounce requests back.
void PseudoTerminal::openSlave() {
    m_slave = FileDescriptor(::open(m_slaveName.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (m_slave.get() < 0)
        fail("open " + m_slaveName);
    termios settings{};
    if (::tcgetattr(m_slave.get(), &settings) != 0)
        fail("tcgetattr " + m_slaveName);
    ::cfmakeraw(&settings);
    ::cfsetispeed(&settings, B115200);
    ::cfsetospeed(&settings, B115200);
    // CLOCAL ignores modem control lines and CREAD turns the receiver on.
    settings.c_cflag |= CLOCAL | CREAD;
    if (::tcsetattr(m_slave.get(), TCSANOW, &settings) != 0)
        fail("tcsetattr " + m_slaveName);
}

// A stale link from an earlier run is replaced; anything else is not ours to remove.
void PseudoTerminal::makeLink() {
    struct stat existing {};
    if (::lstat(m_linkPath.c_str(), &existing) == 0) {
        if (!S_ISLNK(existing.st_mode)) {
            // lstat succeeded, so errno carries no cause; EEXIST gives the exception a fitting
            // code.
            errno = EEXIST;
            fail(m_linkPath + " exists and is not a symbolic link");
        }
        ::unlink(m_linkPath.c_str());
    }
    if (::symlink(m_slaveName.c_str(), m_linkPath.c_str()) != 0)
        fail("symlink " + m_linkPath);
    m_linked = true;
}

void PseudoTerminal::removeLink() {
    if (!m_linked)
        return;
    // Cleared first, so a second call, explicit or from the destructor, does nothing.
    m_linked = false;
    char target[PATH_MAX] = {};
    // readlink adds no terminator, so the returned length bounds the name compared.
    const ssize_t length = ::readlink(m_linkPath.c_str(), target, sizeof target - 1);
    if (length > 0 && m_slaveName == std::string(target, static_cast<std::size_t>(length)))
        ::unlink(m_linkPath.c_str());
}
