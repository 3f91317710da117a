#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

// The unit stores texts in the user's ANSI code page, as the Windows tool did.
// Cells hold Unicode; every conversion between the two goes through here.
class AnsiCodePage {
public:
    static QString nameForLocale(const QLocale& locale);
    static void select(const QString& codePageName);
    static QString current();

    static QByteArray encode(const QString& text);
    static QString decode(const QByteArray& bytes);
    static int byteLength(const QString& text) { return encode(text).size(); }

    // True when the code page reads b as the first half of a double-byte
    // character; never in a single-byte code page.
    static bool isLeadByte(quint8 b);
    // The text's bytes, at most width of them, without a double-byte
    // character cut in half at the end.
    static QByteArray encodeWithin(const QString& text, int width);
};
