#include "IntegerText.h"

#include "ConversionError.h"

#include <limits>

namespace {

int digitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// At least one digit of the base and nothing after the digits. Decimal stays
// inside the signed 32-bit range; hexadecimal takes any 32-bit pattern, so
// "$FFFFFFFF" is -1, as the platform's conversion has it.
bool readDigits(QStringView digits, int base, bool negative, int& value) {
    if (digits.isEmpty())
        return false;
    const qint64 limit = base == 16 ? qint64(std::numeric_limits<quint32>::max())
                                    : qint64(std::numeric_limits<int>::max()) + 1;
    qint64 v = 0;
    for (const QChar c : digits) {
        const int d = digitValue(c);
        if (d < 0 || d >= base)
            return false;
        v = v * base + d;
        if (v > limit)
            return false;
    }
    if (base == 16) {
        const quint32 bits = quint32(v);
        value = int(negative ? 0u - bits : bits);
        return true;
    }
    v = negative ? -v : v;
    if (v > std::numeric_limits<int>::max())
        return false;
    value = int(v);
    return true;
}

// Consumes a leading '+' or '-'; true for '-'.
bool readSign(QStringView& text) {
    if (text.isEmpty() || (text.front() != u'+' && text.front() != u'-'))
        return false;
    const bool negative = text.front() == u'-';
    text = text.mid(1);
    return negative;
}

// Consumes a "$", "0x" or "0X" prefix; the base of the digits that follow.
int readBase(QStringView& text) {
    if (text.startsWith(u'$')) {
        text = text.mid(1);
        return 16;
    }
    if (text.startsWith(u"0x") || text.startsWith(u"0X")) {
        text = text.mid(2);
        return 16;
    }
    return 10;
}

} // namespace

int IntegerText::StrToInt(const QString& text) {
    QStringView rest(text);
    while (rest.startsWith(u' '))
        rest = rest.mid(1);
    const bool negative = readSign(rest);
    const int base = readBase(rest);
    int value = 0;
    if (!readDigits(rest, base, negative, value))
        throw ConversionError::notAnInteger(text);
    return value;
}

bool IntegerText::tryDecimal(const QString& text, int& value) {
    QStringView rest(text);
    const bool negative = readSign(rest);
    return readDigits(rest, 10, negative, value);
}
