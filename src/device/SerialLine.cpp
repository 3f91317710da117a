#include "SerialLine.h"

#include "SerialPortError.h"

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
    return m_port.write(block) == block.size();
}

void SerialLine::takeArrived() {
    m_queue.append(m_port.readAll());
    postDrain();
}

void SerialLine::postDrain() {
    if (m_drainPosted || m_head >= m_queue.size())
        return;
    m_drainPosted = true;
    QMetaObject::invokeMethod(this, &SerialLine::drain, Qt::QueuedConnection);
}

void SerialLine::drain() {
    m_drainPosted = false;
    while (m_head < m_queue.size()) {
        const quint8 byte = quint8(m_queue[m_head++]);
        // Should the handler open a modal box, its nested loop carries on
        // from the next queued byte, so no byte is ever taken out of order.
        postDrain();
        emit ReceiveData(byte);
    }
    m_queue.clear();
    m_head = 0;
}
