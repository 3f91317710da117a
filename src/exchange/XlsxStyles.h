#pragma once

#include <QSet>
#include <QString>

class XmlPart;

// Which cell styles of an .xlsx show their number as a date or a time.
class XlsxStyles {
public:
    // The indexes among `wanted` whose number format is a date or time format.
    static QSet<int> dateStyles(XmlPart& xml, const QSet<int>& wanted);
    static bool isDateFormat(int formatId, const QString& formatCode);
};
