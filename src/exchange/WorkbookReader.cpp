#include "WorkbookReader.h"

#include "ExchangeError.h"
#include "WorkbookLimits.h"
#include "XlsReader.h"
#include "XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QByteArray kZipMagic("PK\x03\x04", 4);
const QByteArray kCompoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr qint64 kChunkBytes = 64 * 1024;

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

} // namespace

SheetCells WorkbookReader::read(const QString& path, int rows, int columns) {
    // A pipe or a device would keep the first read waiting, or endless: it is
    // refused before it is opened. A link to a file is followed.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        fail(path, QStringLiteral("it is not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString());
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
    } catch (const ExchangeError& error) {
        fail(path, error.message());
    }
    fail(path, QStringLiteral("it is not a workbook"));
}
