#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The simulated unit as a child process: started with its options, it
// reports the path of its pseudo-terminal and takes commands on stdin.
class SimulatedUnit {
public:
    explicit SimulatedUnit(const QStringList& options = {QStringLiteral("--sample")});
    ~SimulatedUnit();

    bool isReady() const { return !m_port.isEmpty(); }
    QString port() const { return m_port; }
    QString memoryFile() const;

    // Sends one stdin command and waits for its acknowledgement.
    bool command(const QString& line);
    QString stats();
    // Ends the unit; it writes its memory file on the way out.
    void stop();
    // Ends it at once, as a pulled cable would: its end of the line just goes.
    void kill();

private:
    QString readLine(int timeoutMs);

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_port;
};
