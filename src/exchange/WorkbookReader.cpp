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

// Throws ExchangeError with the reason alone.
SheetCells readFile(QFile& file, int rows, int columns) {
    const QString tooLarge = QStringLiteral("it is too large (more than 64 MiB)");
    if (!file.open(QIODevice::ReadOnly))
        throw ExchangeError(file.errorString());
    // The size asked first; the read is bounded too, for files without one.
    if (file.size() > WorkbookLimits::kMaxFileBytes)
        throw ExchangeError(tooLarge);
    // The .xls reader program reads the file itself; this process never does.
    if (file.peek(kCompoundFileMagic.size()) == kCompoundFileMagic)
        return XlsReader().read(file.fileName(), rows, columns);
    const QByteArray bytes = file.read(WorkbookLimits::kMaxFileBytes + 1);
    if (bytes.size() > WorkbookLimits::kMaxFileBytes)
        throw ExchangeError(tooLarge);
    if (bytes.startsWith(kZipMagic))
        return XlsxReader::read(bytes, rows, columns);
    throw ExchangeError(QStringLiteral("it is not a workbook"));
}

} // namespace

SheetCells WorkbookReader::read(const QString& path, int rows, int columns) {
    QFile file(path);
    try {
        return readFile(file, rows, columns);
    } catch (const ExchangeError& error) {
        fail(path, error.message());
    }
}
