#include "WorkbookReader.h"

#include "ExchangeError.h"
#include "WorkbookLimits.h"
#include "XlsReader.h"
#include "XlsxReader.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kZipMagic("PK\x03\x04", 4);
const QByteArray kCompoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr qint64 kChunkBytes = 64 * 1024;
// The BOF record types of the worksheet formats before the compound file:
// such a file is the sheet's record stream itself.
const QByteArray kOlderBofs[] = {QByteArray("\x09\x00", 2), QByteArray("\x09\x02", 2),
                                 QByteArray("\x09\x04", 2)};

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw ExchangeError(QStringLiteral("Cannot read the workbook \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), reason));
}

// Grown by what the file gives, up to one byte past the limit: a read of the
// limit's size would set aside the whole limit for any file.
QByteArray contents(QFile& file) {
    QByteArray bytes;
    bytes.reserve(qMin(file.size(), WorkbookLimits::kMaxFileBytes));
    while (bytes.size() <= WorkbookLimits::kMaxFileBytes) {
        const QByteArray chunk =
            file.read(qMin(kChunkBytes, WorkbookLimits::kMaxFileBytes + 1 - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    return bytes;
}

// Opened without waiting and then asked what it is, so that nothing can take
// the name's place in between: a pipe would keep an ordinary open or the first
// read waiting for a writer, a device give bytes without end. A link to a file
// is followed.
void openRegular(QFile& file, const QString& path) {
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        fail(path, qt_error_string(errno));
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        fail(path, QStringLiteral("it is not a regular file"));
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        fail(path, file.errorString());
    }
}

bool isOlderXls(const QByteArray& bytes) {
    for (const QByteArray& bof : kOlderBofs) {
        if (bytes.startsWith(bof))
            return true;
    }
    return false;
}

} // namespace

SheetCells WorkbookReader::read(const QString& path, int rows, int columns) {
    QFile file;
    openRegular(file, path);
    // The size asked first; the read is bounded too, for files without one.
    if (file.size() > WorkbookLimits::kMaxFileBytes)
        fail(path, WorkbookLimits::fileTooLarge());
    // The .xls reader program reads the file itself; this process never does.
    const QByteArray head = file.peek(kCompoundFileMagic.size());
    if (head == kCompoundFileMagic)
        return read(head, path, rows, columns);
    const QByteArray bytes = contents(file);
    if (bytes.size() > WorkbookLimits::kMaxFileBytes)
        fail(path, WorkbookLimits::fileTooLarge());
    return read(bytes, path, rows, columns);
}

SheetCells WorkbookReader::read(const QByteArray& bytes, const QString& path, int rows,
                                int columns) {
    try {
        if (bytes.startsWith(kZipMagic))
            return XlsxReader::read(bytes, rows, columns);
        if (bytes.startsWith(kCompoundFileMagic))
            return XlsReader().read(path, rows, columns);
        if (isOlderXls(bytes))
            throw ExchangeError(XlsReader::olderFormat());
    } catch (const ExchangeError& error) {
        fail(path, error.message());
    }
    fail(path, QStringLiteral("it is not a workbook"));
}
