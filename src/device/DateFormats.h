#pragma once

#include <QString>

// The program's own date and time formats. At start the Windows tool forced the
// user's short date format to "yyyy/MM/dd"; here only the program's own
// conversions follow it, so every date the program turns into text or back
// goes through these.
class DateFormats {
public:
    static QString shortDate() { return QStringLiteral("yyyy/MM/dd"); }
    static QString longTime() { return QStringLiteral("HH:mm:ss"); }
};
