#pragma once

#include <QString>

class ExchangeDialogs;

// Where a workbook export goes: the chosen name as the writer will save it
// and, if that file exists already, the user's leave to replace it.
class WorkbookFile {
public:
    // The final name, or empty when the user keeps the existing file.
    static QString target(const QString& chosen, ExchangeDialogs& dialogs);
};
