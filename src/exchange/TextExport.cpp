#include "TextExport.h"

#include "ExchangeContext.h"
#include "ExchangeDialogs.h"
#include "ExchangeError.h"
#include "ExchangeNames.h"
#include "device/AnsiCodePage.h"
#include "device/BuildProfile.h"
#include "device/StringGridModel.h"
#include "device/Tprogressbar_ctrl.h"
#include "device/Tstatusbar_ctrl.h"

#include <QDir>
#include <QSaveFile>

namespace {

// Columns 0..9: both tables have eight, so every line ends in two empty fields.
constexpr int LineFields = 10;

QString line(const StringGridModel& grid, int row) {
    QStringList fields;
    for (int c = 0; c < LineFields; ++c)
        fields << grid.cell(c, row);
    return fields.join(u',');
}

QString fileError(const QString& what, const QString& path, const QString& reason) {
    return QStringLiteral("%1 \"%2\". %3").arg(what, QDir::toNativeSeparators(path), reason);
}

// A short write sets no error; writing on until one fails gives the system's
// reason ("No space left on device") in place of Qt's "Unknown error".
bool writeAll(QSaveFile& file, const QByteArray& bytes) {
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

} // namespace

void TextExport::run(ExchangeContext& context, const StringGridModel& grid, const QString& prefix,
                     bool skipRowsWithoutNumber) {
    const QString name = prefix + ExchangeNames::stampNow();
    const QStringList text = lines(context, grid, skipRowsWithoutNumber);
    if (context.profile.textExportsWithoutDialog) {
        write(context.workingFolder() + name, text);
        return;
    }
    const QString path =
        context.dialogs.saveFileName(context.workingFolder(), ExchangeNames::textFilter(),
                                     name + ExchangeNames::textExtension());
    if (!path.isEmpty())
        write(path, text);
}

QStringList TextExport::lines(ExchangeContext& context, const StringGridModel& grid,
                              bool skipRowsWithoutNumber) {
    QStringList result;
    const int rows = grid.rows();
    for (int r = 1; r < rows; ++r) {
        if (skipRowsWithoutNumber && grid.cell(1, r).isEmpty())
            continue;
        result << line(grid, r);
        context.progress.SetProgress(quint16(r * 100 / rows));
        context.status.ShowStatus(QStringLiteral("Export.csv:%1/%2").arg(r - 1).arg(rows - 1));
    }
    return result;
}

void TextExport::write(const QString& path, const QStringList& lines) {
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    QSaveFile file(path);
    // Unbuffered: bytes left in Qt's buffer are written by the commit, which
    // reports success even when they find the disk full.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw ExchangeError(
            fileError(QStringLiteral("Cannot create file"), path, file.errorString()));
    const QByteArray bytes = AnsiCodePage::encode(text);
    if (!writeAll(file, bytes) || !file.commit())
        throw ExchangeError(
            fileError(QStringLiteral("Cannot write file"), path, file.errorString()));
}
