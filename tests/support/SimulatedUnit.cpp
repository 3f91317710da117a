#include "SimulatedUnit.h"

#include <QDeadlineTimer>
#include <QUuid>

SimulatedUnit::SimulatedUnit(const QStringList& options) {
    const QString link = m_dir.filePath(QStringLiteral("unit"));
    QStringList arguments = options;
    arguments << QStringLiteral("--link") << link << QStringLiteral("--memory") << memoryFile();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(QUILLON_UNIT_PATH), arguments);
    const QString line = readLine(10000);
    if (line.startsWith(QStringLiteral("PORT ")))
        m_port = line.mid(5).trimmed();
}

SimulatedUnit::~SimulatedUnit() {
    stop();
}

QString SimulatedUnit::memoryFile() const {
    return m_dir.filePath(QStringLiteral("memory.bin"));
}

QString SimulatedUnit::readLine(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return QString();
        m_process.waitForReadyRead(int(deadline.remainingTime()));
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

bool SimulatedUnit::command(const QString& line) {
    m_process.write(line.toUtf8() + '\n');
    m_process.waitForBytesWritten(2000);
    return readLine(5000) == QStringLiteral("OK");
}

QString SimulatedUnit::stats() {
    m_process.write("stats\n");
    m_process.waitForBytesWritten(2000);
    const QString line = readLine(5000);
    readLine(5000); // its acknowledgement
    return line;
}

void SimulatedUnit::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.write("quit\n");
    m_process.waitForBytesWritten(2000);
    if (!m_process.waitForFinished(5000)) {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
}

void SimulatedUnit::kill() {
    m_process.kill();
    m_process.waitForFinished(5000);
}
