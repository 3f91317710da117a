#include "XlsReader.h"

#include "ExchangeError.h"
#include "WorkbookLimits.h"
#include "XlsCellFormat.h"
#include "XlsCellStream.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr rlim_t kMemoryLimit = 512 * 1024 * 1024;
// Far above what the tables' cells take; the answer grows as it arrives.
constexpr qsizetype kMaxAnswerBytes = WorkbookLimits::kMaxInflatedBytes;

[[noreturn]] void damaged() {
    throw ExchangeError(QStringLiteral("it is damaged"));
}

// Runs in the child between fork and exec. The program's own descriptors (the
// serial port among them) close on exec; only the three standard ones stay.
// The CPU time is the time limit rounded up, so a reader that spins ends by
// itself even if the parent stops waiting for it.
void limitReader(rlim_t cpuSeconds) {
    const rlimit memory{kMemoryLimit, kMemoryLimit};
    const rlimit noCore{0, 0};
    const rlimit cpu{cpuSeconds, cpuSeconds + 1};
    if (setrlimit(RLIMIT_AS, &memory) != 0 || setrlimit(RLIMIT_CORE, &noCore) != 0 ||
        setrlimit(RLIMIT_CPU, &cpu) != 0 ||
        close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
        _exit(127);
}

rlim_t cpuSeconds(std::chrono::milliseconds limit) {
    return rlim_t(std::max<qint64>(1, std::chrono::ceil<std::chrono::seconds>(limit).count()));
}

void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(-1);
}

QString tooLarge() {
    return QStringLiteral("it is too large (more than %1 MiB of cells)")
        .arg(kMaxAnswerBytes / (1024 * 1024));
}

// Everything the reader writes until it ends, or nothing if it runs too long
// or writes too much. Each wait takes only what is left of the one deadline.
QByteArray answer(QProcess& process, QDeadlineTimer deadline) {
    QByteArray bytes;
    while (process.state() == QProcess::Running) {
        if (deadline.hasExpired()) {
            stop(process);
            damaged();
        }
        if (!process.waitForReadyRead(int(deadline.remainingTime())) &&
            process.state() == QProcess::Running && !deadline.hasExpired())
            process.waitForFinished(int(deadline.remainingTime()));
        bytes += process.readAllStandardOutput();
        if (bytes.size() > kMaxAnswerBytes) {
            stop(process);
            throw ExchangeError(tooLarge());
        }
    }
    return bytes + process.readAllStandardOutput();
}

} // namespace

XlsReader::XlsReader()
    : XlsReader(QCoreApplication::applicationDirPath() + QStringLiteral("/quillon-xls-reader"),
                kTimeLimit) {}

XlsReader::XlsReader(QString program, std::chrono::milliseconds timeLimit)
    : m_program(std::move(program)), m_timeLimit(timeLimit) {}

QString XlsReader::olderFormat() {
    return QStringLiteral("it is an older Excel format: save it as .xlsx");
}

SheetCells XlsReader::read(const QString& path, int rows, int columns) const {
    QProcess process;
    process.setProgram(m_program);
    process.setArguments({path, QString::number(rows), QString::number(columns)});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setChildProcessModifier([cpu = cpuSeconds(m_timeLimit)] { limitReader(cpu); });
    // The window waits for the reader, at most the time limit.
    const QDeadlineTimer deadline(m_timeLimit);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(-1))
        throw ExchangeError(QStringLiteral("the .xls reader %1 cannot be started").arg(m_program));
    const QByteArray bytes = answer(process, deadline);
    if (process.exitStatus() != QProcess::NormalExit)
        damaged();
    switch (process.exitCode()) {
    case XlsCellFormat::kExitRead:
        return XlsCellStream::parse(bytes, rows, columns);
    case XlsCellFormat::kExitProtected:
        throw ExchangeError(QStringLiteral("it is protected by a password"));
    case XlsCellFormat::kExitNotWorkbook:
        throw ExchangeError(QStringLiteral("it is not a workbook"));
    case XlsCellFormat::kExitOlderFormat:
        throw ExchangeError(olderFormat());
    default:
        damaged();
    }
}
