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
    if (!file.open(QIODevice::WriteOnly))
        throw ExchangeError(
            fileError(QStringLiteral("Cannot create file"), path, file.errorString()));
    const QByteArray bytes = AnsiCodePage::encode(text);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw ExchangeError(
            fileError(QStringLiteral("Cannot write file"), path, file.errorString()));
}
