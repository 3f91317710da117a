#include "WorkbookFile.h"

#include "ExchangeContext.h"
#include "ExchangeDialogs.h"
#include "ExchangeNames.h"
#include "SheetWriter.h"

#include <QFileInfo>

QString WorkbookFile::choose(ExchangeContext& context, const QString& proposed) {
    const QString chosen = context.dialogs.saveFileName(
        context.workingFolder(), ExchangeNames::workbookSaveFilter(), proposed);
    if (chosen.isEmpty())
        return {};
    const QString path = SheetWriter::finalName(chosen);
    if (QFileInfo::exists(path) && !context.dialogs.replaceExisting(path))
        return {};
    return path;
}
