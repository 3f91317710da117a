#pragma once

#include <QString>

// The program's own date and time formats. At start the Windows tool forced the
// user's short date format to "yyyy/MM/dd"; here only the program's own
// conversions follow it: every conversion that went through the user's short
// date format (the number-list pickers, a workbook cell's date value as text)
// goes through these. Texts with a layout of their own (the unit's dates,
// file-name time stamps, the history pickers) keep their fixed formats.
class DateFormats {
public:
    static QString shortDate() { return QStringLiteral("yyyy/MM/dd"); }
    static QString longTime() { return QStringLiteral("HH:mm:ss"); }
};
