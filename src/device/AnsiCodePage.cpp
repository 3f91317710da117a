#include "AnsiCodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <bitset>
#include <memory>

namespace {

struct Converters {
    QString name;
    std::unique_ptr<QStringEncoder> encoder;
    std::unique_ptr<QStringDecoder> decoder;
    std::bitset<256> leadBytes;
};

// A lead byte is one the decoder, given it alone, holds back waiting for its
// second half; a single-byte code page turns every byte into a character.
std::bitset<256> leadBytesOf(QStringDecoder& decoder) {
    std::bitset<256> leads;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char byte = char(b);
        leads[b] = QString(decoder.decode(QByteArrayView(&byte, 1))).isEmpty();
    }
    return leads;
}

Converters make(const QString& name) {
    const QByteArray id = name.toLatin1();
    Converters c{
        name, std::make_unique<QStringEncoder>(id.constData(), QStringConverter::Flag::Stateless),
        std::make_unique<QStringDecoder>(id.constData(), QStringConverter::Flag::Stateless)};
    if (!c.encoder->isValid() || !c.decoder->isValid())
        return make(QStringLiteral("windows-1252"));
    c.leadBytes = leadBytesOf(*c.decoder);
    return c;
}

Converters& active() {
    static Converters c = make(AnsiCodePage::nameForLocale(QLocale::system()));
    return c;
}

} // namespace

QString AnsiCodePage::nameForLocale(const QLocale& locale) {
    const QString lang = QLocale::languageToCode(locale.language());
    const QLocale::Territory t = locale.territory();
    if (lang == u"zh") {
        const bool traditional = t == QLocale::Taiwan || t == QLocale::HongKong ||
                                 t == QLocale::Macao ||
                                 locale.script() == QLocale::TraditionalChineseScript;
        return traditional ? QStringLiteral("Big5") : QStringLiteral("GBK");
    }
    static const struct {
        const char* pages;
        const char* langs;
    } table[] = {
        {"Shift_JIS", " ja "},
        {"windows-949", " ko "},
        {"windows-874", " th "},
        {"windows-1250", " cs pl hu sk sl hr ro sq "},
        {"windows-1251", " ru uk be bg sr mk "},
        {"windows-1253", " el "},
        {"windows-1254", " tr az "},
        {"windows-1255", " he "},
        {"windows-1256", " ar fa ur "},
        {"windows-1257", " et lv lt "},
        {"windows-1258", " vi "},
    };
    const QString key = u' ' + lang + u' ';
    for (const auto& row : table) {
        if (QString::fromLatin1(row.langs).contains(key))
            return QString::fromLatin1(row.pages);
    }
    return QStringLiteral("windows-1252");
}

void AnsiCodePage::select(const QString& codePageName) {
    active() = make(codePageName);
}

QString AnsiCodePage::current() {
    return active().name;
}

// A character the code page cannot hold is written as '?', the platform's
// default character, never as the converter's substitute 0x1A: that is
// Ctrl-Z, which ends an SMS text at the modem. The platform converts UTF-16
// units one by one, so each half of a surrogate pair is a '?' of its own.
QByteArray AnsiCodePage::encode(const QString& text) {
    Converters& c = active();
    const QByteArray whole = c.encoder->encode(text);
    if (QString(c.decoder->decode(whole)) == text)
        return whole;
    QByteArray bytes;
    for (const QChar ch : text) {
        const QByteArray one =
            ch.isSurrogate() ? QByteArray() : QByteArray(c.encoder->encode(QStringView(&ch, 1)));
        const bool held = !one.isEmpty() && QString(c.decoder->decode(one)) == ch;
        bytes += held ? one : QByteArray(1, '?');
    }
    return bytes;
}

QString AnsiCodePage::decode(const QByteArray& bytes) {
    return active().decoder->decode(bytes);
}

bool AnsiCodePage::isLeadByte(quint8 b) {
    return active().leadBytes[b];
}

QByteArray AnsiCodePage::encodeWithin(const QString& text, int width) {
    const QByteArray bytes = encode(text);
    int end = 0;
    while (end < bytes.size()) {
        const int next = end + (isLeadByte(quint8(bytes[end])) ? 2 : 1);
        if (next > width)
            break;
        end = next;
    }
    return bytes.left(end);
}
