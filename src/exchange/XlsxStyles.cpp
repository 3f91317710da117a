#include "XlsxStyles.h"

#include "XmlPart.h"

#include <QHash>

namespace {

bool isBuiltInDate(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// Date and time codes outside quoted texts, escaped characters, fills,
// paddings and bracketed colours or conditions; [h], [m] and [s] are times.
bool hasDateCodes(const QString& code) {
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == QLatin1Char('"')) {
            i = code.indexOf(QLatin1Char('"'), i + 1);
            if (i < 0)
                return false;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            const int end = code.indexOf(QLatin1Char(']'), i);
            const QString inside = code.mid(i + 1, end - i - 1).toLower();
            if (!inside.isEmpty() && QStringLiteral("hms").contains(inside[0]) &&
                inside.count(inside[0]) == inside.size())
                return true;
            if (end < 0)
                return false;
            i = end;
        } else if (QStringLiteral("dmyhs").contains(c)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool XlsxStyles::isDateFormat(int formatId, const QString& formatCode) {
    if (formatCode.isNull())
        return isBuiltInDate(formatId);
    return hasDateCodes(formatCode);
}

QSet<int> XlsxStyles::dateStyles(XmlPart& xml, const QSet<int>& wanted) {
    QHash<int, QString> codes;
    QSet<int> dates;
    int index = 0;
    bool inCellFormats = false;
    bool inNumberFormats = false;
    while (xml.next()) {
        if (xml.isStart(QLatin1String("numFmts")) || xml.isEnd(QLatin1String("numFmts"))) {
            inNumberFormats = xml.isStart();
        } else if (inNumberFormats && xml.isStart(QLatin1String("numFmt"))) {
            codes.insert(xml.attribute(QLatin1String("numFmtId")).toInt(),
                         xml.attribute(QLatin1String("formatCode")).toString());
        } else if (xml.isStart(QLatin1String("cellXfs")) || xml.isEnd(QLatin1String("cellXfs"))) {
            inCellFormats = xml.isStart();
        } else if (inCellFormats && xml.isStart(QLatin1String("xf"))) {
            const int id = xml.attribute(QLatin1String("numFmtId")).toInt();
            if (wanted.contains(index) && isDateFormat(id, codes.value(id)))
                dates.insert(index);
            ++index;
        }
    }
    return dates;
}
