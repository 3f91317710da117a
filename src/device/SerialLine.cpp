#include "SerialLine.h"

#include "SerialPortError.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <unistd.h>

namespace {
const auto DrainEvent = QEvent::Type(QEvent::User + 1);
constexpr qint64 Baud = 115200;
constexpr qint64 BitsPerByte = 10; // start bit, eight data bits, stop bit
constexpr int ReadChunk = 4096;
constexpr qint64 NanosecondsPerSecond = 1'000'000'000;

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The device QSerialPort opens for the same name.
QString systemLocation(const QString& name) {
    const bool path = name.startsWith(u'/') || name.startsWith(QStringLiteral("./")) ||
                      name.startsWith(QStringLiteral("../"));
    return path ? name : QStringLiteral("/dev/") + name;
}
} // namespace

SerialLine::SerialLine(QObject* parent) : QObject(parent) {
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialLine::portFailed);
}

SerialLine::~SerialLine() {
    closeLine();
}

void SerialLine::OpenPort(const QString& name) {
    closeLine();
    ++m_opens;
    openReader(name);
    m_port.setPortName(name);
    if (!m_port.open(QIODevice::WriteOnly)) {
        const QString reason = m_port.errorString();
        closeLine();
        throw SerialPortError(reason);
    }
    try {
        applyLineSettings();
        holdControlLinesOff();
        watchNestedLoops();
        openWaits();
    } catch (const SerialPortError&) {
        closeLine();
        throw;
    }
    m_watch = new QSocketNotifier(m_waits, QSocketNotifier::Read, this);
    connect(m_watch, &QSocketNotifier::activated, this, &SerialLine::woken);
    m_room = new QSocketNotifier(m_port.handle(), QSocketNotifier::Write, this);
    m_room->setEnabled(false);
    connect(m_room, &QSocketNotifier::activated, this, &SerialLine::writeUnsent);
}

// Opened before QSerialPort makes the port exclusive, which would refuse it.
void SerialLine::openReader(const QString& name) {
    m_reader = ::open(systemLocation(name).toLocal8Bit().constData(),
                      O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_reader < 0)
        throw SerialPortError(systemReason());
}

// The loop watches one descriptor of the line's own, which holds the timer
// and, while bytes are awaited, the port. Qt's timers wake on whole
// milliseconds, which the end of every frame would show; and switching a
// notifier on or off wakes the loop once more each time.
void SerialLine::openWaits() {
    m_waits = ::epoll_create1(EPOLL_CLOEXEC);
    m_timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    epoll_event tick{EPOLLIN, {}};
    tick.data.fd = m_timer;
    if (m_waits < 0 || m_timer < 0 || ::epoll_ctl(m_waits, EPOLL_CTL_ADD, m_timer, &tick) != 0)
        throw SerialPortError(systemReason());
    watchPort(true);
}

void SerialLine::applyLineSettings() {
    const bool ok =
        m_port.setBaudRate(QSerialPort::Baud115200) && m_port.setDataBits(QSerialPort::Data8) &&
        m_port.setParity(QSerialPort::NoParity) && m_port.setStopBits(QSerialPort::OneStop) &&
        m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok)
        throw SerialPortError(m_port.errorString());
    // A port opened for writing only leaves the receiver off.
    termios settings{};
    if (::tcgetattr(m_reader, &settings) != 0)
        throw SerialPortError(systemReason());
    settings.c_cflag |= CREAD;
    if (::tcsetattr(m_reader, TCSANOW, &settings) != 0)
        throw SerialPortError(systemReason());
}

void SerialLine::holdControlLinesOff() {
    // A pseudo-terminal has no modem lines and says so; that is no reason to fail.
    const auto lineOff = [this](bool ok) {
        if (ok)
            return;
        if (m_port.error() != QSerialPort::UnsupportedOperationError)
            throw SerialPortError(m_port.errorString());
        m_port.clearError();
    };
    lineOff(m_port.setDataTerminalReady(false));
    lineOff(m_port.setRequestToSend(false));
}

void SerialLine::ClosePort() {
    closeLine();
}

void SerialLine::closeLine() {
    stopWaits();
    if (m_reader >= 0)
        ::close(m_reader);
    m_reader = -1;
    if (m_port.isOpen())
        m_port.close();
}

// Later, not now: a notifier may be the one whose signal runs this.
void SerialLine::dropWatch() {
    m_unsent.clear();
    for (QSocketNotifier** notifier : {&m_watch, &m_room}) {
        if (!*notifier)
            continue;
        (*notifier)->setEnabled(false);
        (*notifier)->deleteLater();
        *notifier = nullptr;
    }
}

void SerialLine::stopWaits() {
    dropWatch();
    for (int* fd : {&m_waits, &m_timer}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    m_portWatched = false;
    m_readDue = false;
}

void SerialLine::watchPort(bool watch) {
    if (watch == m_portWatched || m_waits < 0)
        return;
    epoll_event arrival{EPOLLIN, {}};
    arrival.data.fd = m_reader;
    if (::epoll_ctl(m_waits, watch ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, m_reader, &arrival) == 0)
        m_portWatched = watch;
}

void SerialLine::readAfter(qint64 nanoseconds) {
    itimerspec due{};
    due.it_value.tv_sec = time_t(nanoseconds / NanosecondsPerSecond);
    due.it_value.tv_nsec = long(nanoseconds % NanosecondsPerSecond);
    m_readDue = ::timerfd_settime(m_timer, 0, &due, nullptr) == 0;
}

// Setting the timer also forgets a tick not yet taken.
void SerialLine::cancelRead() {
    if (!m_readDue)
        return;
    const itimerspec off{};
    ::timerfd_settime(m_timer, 0, &off, nullptr);
    m_readDue = false;
}

// True when the due read's time has come.
bool SerialLine::takeTimerTick() {
    quint64 ticks = 0;
    if (!m_readDue || ::read(m_timer, &ticks, sizeof ticks) != ssize_t(sizeof ticks))
        return false;
    m_readDue = false;
    return true;
}

// Out now rather than on the next pass of the loop: the unit waits for it,
// and a repaint queued by the answer just taken would otherwise go first.
// What a full port does not take waits here for room, in order.
bool SerialLine::WriteBytes(const QByteArray& block) {
    if (!m_port.isOpen() || block.isEmpty())
        return false;
    m_unsent += block;
    writeUnsent();
    return true;
}

// A full port is no failure: the rest goes once it has room.
void SerialLine::writeUnsent() {
    qsizetype sent = 0;
    while (sent < m_unsent.size()) {
        const ssize_t count =
            ::write(m_port.handle(), m_unsent.constData() + sent, size_t(m_unsent.size() - sent));
        if (count > 0) {
            sent += count;
        } else if (count == 0 || errno == EAGAIN) {
            break;
        } else if (errno != EINTR) {
            m_unsent.clear();
            return portFailed(QSerialPort::WriteError);
        }
    }
    m_unsent.remove(0, sent);
    if (m_room)
        m_room->setEnabled(!m_unsent.isEmpty());
}

bool SerialLine::isWatching() const {
    return m_watch && (m_portWatched || m_readDue);
}

// A port that failed a write fails every retry of it at once, for ever. The
// line stops reading and writing now and lets the port go once its caller
// has returned.
void SerialLine::portFailed(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError || error == QSerialPort::UnsupportedOperationError)
        return;
    stopWaits();
    QMetaObject::invokeMethod(
        this,
        [this, opens = m_opens] {
            if (opens == m_opens)
                hangUp();
        },
        Qt::QueuedConnection);
}

// What the user sees stays as it was: the port button still reads "Close",
// and a transfer waiting for an answer ends in "Receive timeout".
void SerialLine::hangUp() {
    closeLine();
}

// Bytes that are late at their due time leave the line to watch for them;
// any that came are handed on, and what the frame still needs then decides
// the next read.
void SerialLine::woken() {
    ++m_wakeUps;
    const bool due = takeTimerTick();
    const qsizetype before = m_queue.size();
    if (!readWhatIsThere())
        return hangUp();
    if (due && m_queue.size() == before)
        return watchPort(true);
    drain();
}

// False once the port has hung up or failed.
bool SerialLine::readWhatIsThere() {
    char buffer[ReadChunk];
    bool took = false;
    for (;;) {
        const ssize_t count = ::read(m_reader, buffer, sizeof buffer);
        if (count > 0) {
            m_queue.append(buffer, count);
            took = true;
            if (count < ssize_t(sizeof buffer))
                return true;
        } else if (count < 0 && errno != EINTR) {
            return errno == EAGAIN;
        } else if (count == 0) {
            // A raw line reads nothing when nothing is there, and for ever once it hung up.
            return took || !hasHungUp();
        }
    }
}

bool SerialLine::hasHungUp() const {
    pollfd port{m_reader, POLLIN, 0};
    return ::poll(&port, 1, 0) > 0 && (port.revents & (POLLHUP | POLLERR | POLLNVAL));
}

// Once a frame's length is in, its rest takes a known time on the line:
// sleep until the last of it is due rather than wake for every burst, then
// read what is there. Bytes already waiting in the port shorten the sleep.
void SerialLine::planNextRead() {
    if (!m_watch)
        return;
    const qint64 due = m_bytesDue ? m_bytesDue() : 0;
    int waiting = 0;
    if (due > 0 && ::ioctl(m_reader, FIONREAD, &waiting) != 0)
        waiting = int(due);
    const qint64 sleep = due - waiting;
    if (sleep <= 0) {
        cancelRead();
        return watchPort(true);
    }
    if (m_readDue)
        return;
    watchPort(false);
    readAfter(sleep * BitsPerByte * NanosecondsPerSecond / Baud);
}

// Bytes are handed on as they arrive, with no event posted in between: at the
// line rate a post per read would cost more than the bytes' own handling.
void SerialLine::watchNestedLoops() {
    if (m_loopWatch)
        return;
    auto* dispatcher = QAbstractEventDispatcher::instance(thread());
    if (!dispatcher)
        return;
    // Every pass of every loop starts with one of these two.
    m_loopWatch = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                          &SerialLine::continueInNestedLoop);
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, &SerialLine::continueInNestedLoop);
}

// Should a byte's handler open a modal box, its nested loop carries on from the
// next queued byte, ahead of what the handler posted, so no byte is ever taken
// out of order and none waits for the box to close.
void SerialLine::continueInNestedLoop() {
    if (m_drainDepth == 0 || m_drainPosted || m_head >= m_queue.size())
        return;
    m_drainPosted = true;
    QCoreApplication::postEvent(this, new QEvent(DrainEvent), Qt::HighEventPriority);
}

void SerialLine::customEvent(QEvent* event) {
    if (event->type() != DrainEvent)
        return QObject::customEvent(event);
    m_drainPosted = false;
    drain();
}

void SerialLine::drain() {
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(++d) {}
        ~Depth() { --depth; }
    } inside(m_drainDepth);
    while (m_head < m_queue.size()) {
        const quint8 byte = quint8(m_queue[m_head++]);
        if (m_receive)
            m_receive(byte);
    }
    m_queue.clear();
    m_head = 0;
    planNextRead();
}
