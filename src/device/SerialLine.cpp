#include "SerialLine.h"

#include "SerialPortError.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

namespace {
const auto DrainEvent = QEvent::Type(QEvent::User + 1);
}

SerialLine::SerialLine(QObject* parent) : QObject(parent) {
    connect(&m_port, &QSerialPort::readyRead, this, &SerialLine::takeArrived);
}

void SerialLine::OpenPort(const QString& name) {
    if (m_port.isOpen())
        m_port.close();
    m_port.setPortName(name);
    if (!m_port.open(QIODevice::ReadWrite))
        throw SerialPortError(m_port.errorString());
    try {
        applyLineSettings();
        holdControlLinesOff();
        watchNestedLoops();
    } catch (const SerialPortError&) {
        m_port.close();
        throw;
    }
}

void SerialLine::applyLineSettings() {
    const bool ok =
        m_port.setBaudRate(QSerialPort::Baud115200) && m_port.setDataBits(QSerialPort::Data8) &&
        m_port.setParity(QSerialPort::NoParity) && m_port.setStopBits(QSerialPort::OneStop) &&
        m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok)
        throw SerialPortError(m_port.errorString());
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
    if (m_port.isOpen())
        m_port.close();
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

void SerialLine::takeArrived() {
    ++m_wakeUps;
    m_queue.append(m_port.readAll());
    drain();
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
}
