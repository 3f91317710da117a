#include "XlsxStrings.h"

#include "ExchangeError.h"
#include "WorkbookLimits.h"
#include "XmlPart.h"

#include <cctype>

namespace {

constexpr int kEscapeLength = 7; // _xHHHH_

bool isEscapeAt(const QString& text, int at) {
    if (at + kEscapeLength > text.size() || text[at] != QLatin1Char('_') ||
        text[at + 1] != QLatin1Char('x') || text[at + 6] != QLatin1Char('_'))
        return false;
    for (int i = at + 2; i < at + 6; ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0x7f || !isxdigit(c))
            return false;
    }
    return true;
}

// "_x", one to four hexadecimal digits and "_": some readers take the shorter
// shapes for escapes too, so an underscore that begins one is written escaped.
bool isLooseEscapeAt(const QString& text, int at) {
    if (at + 4 > text.size() || text[at] != QLatin1Char('_') || text[at + 1] != QLatin1Char('x'))
        return false;
    const int end = qMin<int>(at + 6, text.size() - 1);
    int digit = at + 2;
    while (digit <= end && text[digit].unicode() <= 0x7f && isxdigit(text[digit].unicode()))
        ++digit;
    return digit > at + 2 && digit <= end && text[digit] == QLatin1Char('_');
}

// XML 1.0 holds no other controls and no unpaired surrogates; a parser turns
// a carriage return into a line feed.
bool isStorable(QChar c) {
    const char16_t code = c.unicode();
    if (code < 0x20)
        return code == u'\t' || code == u'\n';
    return !c.isSurrogate() && code != 0xFFFE && code != 0xFFFF;
}

QString escape(char16_t code) {
    return QStringLiteral("_x%1_").arg(QString::number(code, 16).toUpper().rightJustified(4, u'0'));
}

} // namespace

QHash<int, QString> XlsxStrings::shared(XmlPart& xml, const QSet<int>& wanted) {
    QHash<int, QString> strings;
    int index = 0;
    while (xml.next()) {
        if (!xml.isStart(QLatin1String("si")))
            continue;
        if (wanted.contains(index))
            strings.insert(index, richText(xml));
        else
            xml.skipElement();
        ++index;
    }
    return strings;
}

QString XlsxStrings::richText(XmlPart& xml) {
    QString text;
    int depth = 1;
    int phonetic = 0;
    while (depth > 0 && xml.next()) {
        const bool isPhonetic = xml.name() == QLatin1String("rPh");
        if (!xml.isStart()) {
            --depth;
            phonetic -= isPhonetic;
        } else if (xml.name() == QLatin1String("t")) {
            // Each run's escapes are its own, so the text is checked as it grows.
            if (phonetic == 0)
                capped(text += decodeEscapes(xml.readText()));
            else
                xml.skipElement();
        } else {
            ++depth;
            phonetic += isPhonetic;
        }
    }
    // Runs appended one to another leave room to grow.
    text.squeeze();
    return text;
}

QString XlsxStrings::decodeEscapes(const QString& text) {
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString decoded;
    decoded.reserve(text.size());
    for (int at = 0; at < text.size();) {
        if (isEscapeAt(text, at)) {
            decoded += QChar(text.mid(at + 2, 4).toUShort(nullptr, 16));
            at += kEscapeLength;
        } else {
            decoded += text[at++];
        }
    }
    // Set aside for the text as written, up to seven times what it stands for.
    decoded.squeeze();
    return decoded;
}

QString XlsxStrings::encodeEscapes(const QString& text) {
    QString encoded;
    encoded.reserve(text.size());
    for (int at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            encoded += c;
            encoded += text[++at];
        } else if (isLooseEscapeAt(text, at) || !isStorable(c)) {
            encoded += escape(c.unicode());
        } else {
            encoded += c;
        }
    }
    return encoded;
}

const QString& XlsxStrings::capped(const QString& text) {
    if (text.size() > WorkbookLimits::kMaxCellChars)
        throw ExchangeError(WorkbookLimits::cellTextTooLong());
    return text;
}
