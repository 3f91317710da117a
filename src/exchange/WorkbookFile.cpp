#include "WorkbookFile.h"

#include "ExchangeDialogs.h"
#include "SheetWriter.h"

#include <QFileInfo>

QString WorkbookFile::target(const QString& chosen, ExchangeDialogs& dialogs) {
    const QString path = SheetWriter::finalName(chosen);
    if (QFileInfo::exists(path) && !dialogs.replaceExisting(path))
        return {};
    return path;
}
