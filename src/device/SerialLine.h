#pragma once

#include "ByteWriter.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>

// The serial line cm1: 115200 8N1, no flow control, DTR and RTS off. Received
// bytes come out one per ReceiveData, on the window thread, in arrival order,
// also while a modal box runs a nested event loop.
class SerialLine : public QObject, public ByteWriter {
    Q_OBJECT
public:
    explicit SerialLine(QObject* parent = nullptr);

    // Throws SerialPortError when the port cannot be opened and set up.
    void OpenPort(const QString& name);
    void ClosePort();
    bool WriteBytes(const QByteArray& block) override;
    bool isOpen() const { return m_port.isOpen(); }
    // How often the line has woken to read the port since it was made.
    quint64 wakeUps() const { return m_wakeUps; }

signals:
    void ReceiveData(quint8 byte);

protected:
    void customEvent(QEvent* event) override;

private:
    void applyLineSettings();
    void holdControlLinesOff();
    void takeArrived();
    void watchNestedLoops();
    void continueInNestedLoop();
    void drain();

    QSerialPort m_port;
    QByteArray m_queue;
    qsizetype m_head = 0;
    int m_drainDepth = 0;
    bool m_drainPosted = false;
    QMetaObject::Connection m_loopWatch;
    quint64 m_wakeUps = 0;
};
