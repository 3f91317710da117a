#pragma once

#include <QHash>
#include <QSet>
#include <QString>

class XmlPart;

// The texts of an .xlsx: shared strings, inline strings and their escapes.
class XlsxStrings {
public:
    // The shared strings whose index is wanted; the others are walked only.
    static QHash<int, QString> shared(XmlPart& xml, const QSet<int>& wanted);
    // The text of the string element the part stands on (<si> or <is>): plain or
    // rich runs joined, phonetic runs left out, escapes decoded. Stops at the
    // first run that takes it over the cell's cap.
    static QString richText(XmlPart& xml);
    // "_x000D_" and the like stand for the character of that UTF-16 code.
    static QString decodeEscapes(const QString& text);
    // The text as a cell stores it, so decodeEscapes gives it back exactly: an
    // underscore that would begin an escape, or what other readers take for one
    // ("_x" and one to four hexadecimal digits), becomes "_x005F_", and
    // characters XML cannot carry become escapes.
    static QString encodeEscapes(const QString& text);
    // The text itself; throws ExchangeError if it is longer than a cell may hold.
    static const QString& capped(const QString& text);
};
