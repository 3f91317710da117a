#include "SerialLine.h"

#include "SerialPortError.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
const auto DrainEvent = QEvent::Type(QEvent::User + 1);
constexpr qint64 Baud = 115200;
constexpr qint64 BitsPerByte = 10; // start bit, eight data bits, stop bit
constexpr int ReadChunk = 4096;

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
    m_due.setSingleShot(true);
    // A coarse timer may fire 5 % late, which the line time would show.
    m_due.setTimerType(Qt::PreciseTimer);
    connect(&m_due, &QTimer::timeout, this, &SerialLine::readDue);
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
    } catch (const SerialPortError&) {
        closeLine();
        throw;
    }
    m_watch = new QSocketNotifier(m_reader, QSocketNotifier::Read, this);
    connect(m_watch, &QSocketNotifier::activated, this, &SerialLine::readArrived);
}

// Opened before QSerialPort makes the port exclusive, which would refuse it.
void SerialLine::openReader(const QString& name) {
    m_reader = ::open(systemLocation(name).toLocal8Bit().constData(),
                      O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_reader < 0)
        throw SerialPortError(systemReason());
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
    m_due.stop();
    dropWatch();
    if (m_reader >= 0)
        ::close(m_reader);
    m_reader = -1;
    if (m_port.isOpen())
        m_port.close();
}

// Later, not now: the notifier may be the one whose signal runs this.
void SerialLine::dropWatch() {
    if (!m_watch)
        return;
    m_watch->setEnabled(false);
    m_watch->deleteLater();
    m_watch = nullptr;
}

bool SerialLine::WriteBytes(const QByteArray& block) {
    if (!m_port.isOpen() || block.isEmpty())
        return false;
    if (m_port.write(block) != block.size())
        return false;
    // Out now rather than on the next pass of the loop: the unit waits for it,
    // and a repaint queued by the answer just taken would otherwise go first.
    m_port.flush();
    return true;
}

bool SerialLine::isWatching() const {
    return (m_watch && m_watch->isEnabled()) || m_due.isActive();
}

// A port that failed a write fails every retry of it at once, for ever; the
// bytes it holds would keep QSerialPort busy. Reading stops now, the port is
// let go once QSerialPort has returned.
void SerialLine::portFailed(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError || error == QSerialPort::UnsupportedOperationError)
        return;
    m_due.stop();
    if (m_watch)
        m_watch->setEnabled(false);
    QMetaObject::invokeMethod(
        this, [this, opens = m_opens] {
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

void SerialLine::readArrived() {
    ++m_wakeUps;
    if (!readWhatIsThere())
        return hangUp();
    drain();
}

// Bytes that are late leave the line to watch for them; any that came are
// handed on, and what the frame still needs then decides the next read.
void SerialLine::readDue() {
    ++m_wakeUps;
    const qsizetype before = m_queue.size();
    if (!readWhatIsThere())
        return hangUp();
    if (m_queue.size() == before) {
        m_watch->setEnabled(true);
        return;
    }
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
// sleep that long rather than wake for every burst, then read what is there.
// The last millisecond or two are watched for, so that a timer that fires
// late does not make the frame end late.
void SerialLine::planNextRead() {
    if (!m_watch)
        return;
    const qint64 due = m_bytesDue ? m_bytesDue() : 0;
    const std::chrono::milliseconds wait(due * BitsPerByte * 1000 / Baud - 1);
    int waiting = 0;
    if (wait.count() < 1 || (::ioctl(m_reader, FIONREAD, &waiting) == 0 && waiting > 0)) {
        m_due.stop();
        m_watch->setEnabled(true);
        return;
    }
    if (m_due.isActive())
        return;
    m_watch->setEnabled(false);
    m_due.start(wait);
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
    while (m_head < m_queue.size())
        emit ReceiveData(quint8(m_queue[m_head++]));
    m_queue.clear();
    m_head = 0;
    planNextRead();
}
