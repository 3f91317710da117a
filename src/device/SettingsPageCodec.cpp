#include "SettingsPageCodec.h"

#include "AnsiCodePage.h"
#include "BuildProfile.h"
#include "ConversionError.h"
#include "IntegerText.h"
#include "SettingsChoices.h"
#include "StringGridModel.h"

#include <algorithm>

namespace {

constexpr quint8 NoValue = 0xFF;
constexpr int MessageWidth = 40;
constexpr int UserNameRow = 21;
constexpr int PasswordRow = 22;
constexpr int NameWidth = 16;
constexpr int UserNameHeadAt = 254;
constexpr int UserNameHeadWidth = 2;

// How page 2 holds the GPRS user name and password. The user name always
// starts at byte 0; in the current layout its first bytes live on page 1.
struct Page2Layout {
    int userNameSkipped;
    int userNameWidth;
    int passwordAt;
};

Page2Layout page2Layout(const BuildProfile& profile) {
    if (profile.gprsNamesOnPage2Only)
        return {0, NameWidth, 17};
    return {UserNameHeadWidth, NameWidth - UserNameHeadWidth, 14};
}

QString byteText(quint8 b) {
    return AnsiCodePage::decode(QByteArray(1, char(b)));
}

bool isDialChar(quint8 b) {
    return b == '+' || (b >= '0' && b <= '9');
}

QString readDigits(const PageBlock& page, int at, int width) {
    QString text;
    for (int i = at; i < at + width && isDialChar(page[i]); ++i)
        text += QChar(page[i]);
    return text;
}

QByteArray readNameBytes(const PageBlock& page, int at, int width) {
    QByteArray bytes;
    for (int i = at; i < at + width && page[i] != NoValue; ++i)
        bytes += char(page[i]);
    return bytes;
}

QString readNumber(const PageBlock& page, int at) {
    return QString::number(page[at] + 256 * page[at + 1]);
}

QString hexPair(quint8 first, quint8 second) {
    return QStringLiteral("%1%2").arg(first, 2, 16, QChar(u'0')).arg(second, 2, 16, QChar(u'0'));
}

// Reads like the unit: a lead byte in the field's last byte takes its partner
// from the next field's first byte. Only the code page's lead bytes pair up; in
// a single-byte code page every byte is a character of its own.
QString readMessage(const PageBlock& page, int at) {
    QString text;
    int i = 0;
    while (i < MessageWidth) {
        const quint8 b = page[at + i];
        if (b == 0x00)
            break;
        if (!AnsiCodePage::isLeadByte(b)) {
            text += byteText(b);
            ++i;
            continue;
        }
        const quint8 c = page[at + i + 1];
        if (c == 0x00) {
            text += byteText(b);
            break;
        }
        text += SettingsPageCodec::HexPairToChar(hexPair(b, c));
        i += 2;
    }
    return text;
}

void writeDigits(PageBlock& page, int at, int width, const QString& text) {
    const QByteArray bytes = AnsiCodePage::encode(text).left(width);
    std::copy(bytes.begin(), bytes.end(), page.begin() + at);
    if (!bytes.isEmpty() && bytes.size() < width)
        page[at + bytes.size()] = 0x00;
}

void writeName(PageBlock& page, int at, const QByteArray& bytes) {
    std::copy(bytes.begin(), bytes.end(), page.begin() + at);
}

void writeNumber(PageBlock& page, int at, const QString& text) {
    if (text.isEmpty())
        return;
    const int v = IntegerText::StrToInt(text);
    page[at] = quint8(v);
    page[at + 1] = quint8(v / 256);
}

void writeChoice(PageBlock& page, int at, int index) {
    page[at] = index < 0 ? NoValue : quint8(index);
}

// A lead byte in the field's last position would lose its second byte; the
// text is ended there instead so the unit never sees half a character.
void writeMessage(PageBlock& page, int at, const QString& text) {
    const QByteArray bytes = AnsiCodePage::encode(text);
    int k = 0;
    while (k < MessageWidth) {
        if (k >= bytes.size() || bytes[k] == '\0') {
            page[at + k] = 0x00;
            return;
        }
        const quint8 c = quint8(bytes[k]);
        if (!AnsiCodePage::isLeadByte(c)) {
            page[at + k++] = c;
            continue;
        }
        if (k == MessageWidth - 1) {
            page[at + k] = 0x00;
            return;
        }
        page[at + k] = c;
        if (k + 1 >= bytes.size()) {
            page[at + k + 1] = 0x00;
            return;
        }
        page[at + k + 1] = quint8(bytes[k + 1]);
        k += 2;
    }
}

QString value(const StringGridModel& grid, int row) {
    return grid.cell(1, row);
}

void decodeTexts(const PageBlock& page, StringGridModel& grid) {
    grid.setCell(1, 1, readDigits(page, 0, 4));
    grid.setCell(1, 2, readDigits(page, 4, 22));
}

void decodeMessagesAndNumbers(const PageBlock& page, StringGridModel& grid,
                              SettingsChoices& choices) {
    using C = SettingsChoices;
    grid.setCell(1, 5, readMessage(page, 28));
    grid.setCell(1, 6, readMessage(page, 68));
    grid.setCell(1, 7, readNumber(page, 108));
    choices.setIndex(C::RelayAuthorization, page[110]);
    choices.setIndex(C::ArmAfterPowerOn, page[111]);
    choices.show(C::RelayAuthorization);
    choices.show(C::ArmAfterPowerOn);
    grid.setCell(1, 10, readNumber(page, 114));
    choices.setIndex(C::NotifyOn, page[116]);
    choices.setIndex(C::NotifyOff, page[117]);
    choices.show(C::NotifyOn);
    choices.show(C::NotifyOff);
    grid.setCell(1, 13, readMessage(page, 118));
    grid.setCell(1, 14, readMessage(page, 158));
    grid.setCell(1, 17, readNumber(page, 198));
    grid.setCell(1, 15, readNumber(page, 200));
    grid.setCell(1, 16, readNumber(page, 202));
}

void decodeServer(const PageBlock& page, StringGridModel& grid) {
    grid.setCell(1, 18, AnsiCodePage::decode(readNameBytes(page, 204, 32)));
    grid.setCell(1, 19, readNumber(page, 236));
    grid.setCell(1, 20, AnsiCodePage::decode(readNameBytes(page, 238, 16)));
}

} // namespace

QByteArray SettingsPageCodec::decodePage1(const PageBlock& page, StringGridModel& grid,
                                          SettingsChoices& choices, const BuildProfile& profile) {
    decodeTexts(page, grid);
    choices.show(SettingsChoices::Din1Type);
    choices.show(SettingsChoices::Din2Type);
    choices.setIndex(SettingsChoices::Din1Type, page[26]);
    choices.setIndex(SettingsChoices::Din2Type, page[27]);
    decodeMessagesAndNumbers(page, grid, choices);
    decodeServer(page, grid);
    if (profile.gprsNamesOnPage2Only)
        return {};
    const QByteArray head = readNameBytes(page, UserNameHeadAt, UserNameHeadWidth);
    grid.setCell(1, UserNameRow, AnsiCodePage::decode(head));
    return head;
}

void SettingsPageCodec::decodePage2(const PageBlock& page, const QByteArray& userNameHead,
                                    StringGridModel& grid, const BuildProfile& profile) {
    const Page2Layout at = page2Layout(profile);
    // Decoding head and tail together keeps a double-byte character that
    // straddles the two pages whole.
    const QByteArray tail = readNameBytes(page, 0, at.userNameWidth);
    grid.setCell(1, UserNameRow, AnsiCodePage::decode(userNameHead + tail));
    grid.setCell(1, PasswordRow,
                 AnsiCodePage::decode(readNameBytes(page, at.passwordAt, NameWidth)));
}

PageBlock SettingsPageCodec::encodePage1(const StringGridModel& grid,
                                         const SettingsChoices& choices,
                                         const BuildProfile& profile) {
    using C = SettingsChoices;
    PageBlock page;
    page.fill(NoValue);
    writeDigits(page, 0, 4, value(grid, 1));
    writeDigits(page, 4, 22, value(grid, 2));
    writeChoice(page, 26, choices.index(C::Din1Type));
    writeChoice(page, 27, choices.index(C::Din2Type));
    writeMessage(page, 28, value(grid, 5));
    writeMessage(page, 68, value(grid, 6));
    writeNumber(page, 108, value(grid, 7));
    writeChoice(page, 110, choices.index(C::RelayAuthorization));
    writeChoice(page, 111, choices.index(C::ArmAfterPowerOn));
    writeNumber(page, 112, value(grid, 10));
    writeNumber(page, 114, value(grid, 10));
    writeChoice(page, 116, choices.index(C::NotifyOn));
    writeChoice(page, 117, choices.index(C::NotifyOff));
    writeMessage(page, 118, value(grid, 13));
    writeMessage(page, 158, value(grid, 14));
    writeNumber(page, 198, value(grid, 17));
    writeNumber(page, 200, value(grid, 15));
    writeNumber(page, 202, value(grid, 16));
    writeName(page, 204, AnsiCodePage::encode(value(grid, 18)).left(32));
    writeNumber(page, 236, value(grid, 19));
    writeName(page, 238, AnsiCodePage::encode(value(grid, 20)).left(16));
    if (!profile.gprsNamesOnPage2Only)
        writeName(page, UserNameHeadAt,
                  AnsiCodePage::encode(value(grid, UserNameRow)).left(UserNameHeadWidth));
    return page;
}

PageBlock SettingsPageCodec::encodePage2(const StringGridModel& grid, const BuildProfile& profile) {
    const Page2Layout at = page2Layout(profile);
    PageBlock page;
    page.fill(NoValue);
    const QByteArray userName = AnsiCodePage::encode(value(grid, UserNameRow));
    writeName(page, 0, userName.mid(at.userNameSkipped, at.userNameWidth));
    writeName(page, at.passwordAt, AnsiCodePage::encode(value(grid, PasswordRow)).left(NameWidth));
    return page;
}

QString SettingsPageCodec::HexPairToChar(const QString& fourHexDigits) {
    QByteArray pair;
    for (int at = 0; at < 4; at += 2) {
        const QString digits = fourHexDigits.mid(at, 2);
        bool ok = false;
        const uint b = digits.toUInt(&ok, 16);
        if (!ok)
            throw ConversionError::notAnInteger(QLatin1Char('$') + digits);
        pair += char(b);
    }
    // Through Unicode and back: a pair that is no character of the code page
    // comes out as the converters substitute it, not as raw bytes.
    return AnsiCodePage::decode(AnsiCodePage::encode(AnsiCodePage::decode(pair)));
}
