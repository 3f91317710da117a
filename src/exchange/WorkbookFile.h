#pragma once

#include <QString>

struct ExchangeContext;

// Where a workbook export goes: the save dialog in the working folder with the
// proposed name, the chosen name as the writer will save it and, if that file
// exists already, the user's leave to replace it.
class WorkbookFile {
public:
    // The final name, or empty when the user cancels or keeps the existing file.
    static QString choose(ExchangeContext& context, const QString& proposed);
};
