#pragma once

#include "ByteWriter.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>

#include <functional>

class QSocketNotifier;

// The serial line cm1: 115200 8N1, no flow control, DTR and RTS off. Received
// bytes go to the receiver one call per byte, on the window thread, in arrival
// order, also while a modal box runs a nested event loop.
//
// The line reads and writes the port itself: QSerialPort locks the port and
// sets it up, and its own reader, which keeps firing on a port that has hung
// up, is never started. While a frame's rest is on its way the line sleeps
// until those bytes are due instead of waking for every burst of them.
class SerialLine : public QObject, public ByteWriter {
    Q_OBJECT
public:
    explicit SerialLine(QObject* parent = nullptr);
    ~SerialLine() override;

    // Throws SerialPortError when the port cannot be opened and set up.
    void OpenPort(const QString& name);
    void ClosePort();
    bool WriteBytes(const QByteArray& block) override;
    bool isOpen() const { return m_port.isOpen(); }

    // How many bytes the frame being received still needs (0 when that is
    // not known); without it the line watches the port throughout.
    void setBytesDue(std::function<int()> bytesDue) { m_bytesDue = std::move(bytesDue); }
    // Takes every received byte. A call rather than a signal: a signal's
    // dispatch costs more than most bytes' handling, and a transfer has
    // hundreds of thousands of them.
    void setReceiveData(std::function<void(quint8)> receive) { m_receive = std::move(receive); }

    // Whether the line still waits for bytes: watching the port, or with a
    // read due. A port that hung up or failed is watched no more.
    bool isWatching() const;
    // Whether the line sleeps until the rest of a frame is due.
    bool hasReadDue() const { return m_readDue; }
    // How often the line has woken to read the port since it was made.
    quint64 wakeUps() const { return m_wakeUps; }

protected:
    void customEvent(QEvent* event) override;

private:
    void openReader(const QString& name);
    void openWaits();
    void applyLineSettings();
    void holdControlLinesOff();
    void closeLine();
    void dropWatch();
    void stopWaits();
    void watchPort(bool watch);
    void readAfter(qint64 nanoseconds);
    void cancelRead();
    void writeUnsent();
    void portFailed(QSerialPort::SerialPortError error);
    void hangUp();
    void woken();
    bool takeTimerTick();
    bool readWhatIsThere();
    bool hasHungUp() const;
    void planNextRead();
    void watchNestedLoops();
    void continueInNestedLoop();
    void drain();

    QSerialPort m_port;
    int m_reader = -1;
    int m_waits = -1; // epoll: the port while watched, and the timer
    int m_timer = -1; // timerfd for the read that is due
    bool m_portWatched = false;
    bool m_readDue = false;
    QSocketNotifier* m_watch = nullptr;
    QSocketNotifier* m_room = nullptr; // on only while a full port holds bytes back
    QByteArray m_unsent;
    quint64 m_opens = 0;
    std::function<int()> m_bytesDue;
    std::function<void(quint8)> m_receive;
    QByteArray m_queue;
    qsizetype m_head = 0;
    int m_drainDepth = 0;
    bool m_drainPosted = false;
    QMetaObject::Connection m_loopWatch;
    quint64 m_wakeUps = 0;
};
