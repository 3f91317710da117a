#include "WorkbookReader.h"

#include "ExchangeError.h"
#include "WorkbookLimits.h"
#include "XlsReader.h"
#include "XlsxReader.h"

#include <QDir>
#include <QFile>

namespace {

const QByteArray kZipMagic("PK\x03\x04", 4);
const QByteArray kCompoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw ExchangeError(QStringLiteral("Cannot read the workbook \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

SheetCells WorkbookReader::read(const QString& path, int rows, int columns) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString());
    // The size asked first; the read is bounded too, for files without one.
    if (file.size() > WorkbookLimits::kMaxFileBytes)
        fail(path, QStringLiteral("the file is larger than 64 MiB"));
    const QByteArray bytes = file.read(WorkbookLimits::kMaxFileBytes + 1);
    if (bytes.size() > WorkbookLimits::kMaxFileBytes)
        fail(path, QStringLiteral("the file is larger than 64 MiB"));
    try {
        if (bytes.startsWith(kZipMagic))
            return XlsxReader::read(bytes, rows, columns);
        if (bytes.startsWith(kCompoundFileMagic))
            return XlsReader::read(path, rows, columns);
    } catch (const ExchangeError& error) {
        fail(path, error.message());
    }
    fail(path, QStringLiteral("the file is not a workbook"));
}
