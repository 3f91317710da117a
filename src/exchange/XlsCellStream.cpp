#include "XlsCellStream.h"

#include "CellText.h"
#include "ExchangeError.h"
#include "XlsCellFormat.h"
#include "XlsxStyles.h"

#include <QStringDecoder>

#include <cstring>

namespace {

namespace Format = XlsCellFormat;

// The spreadsheet's own cap for a cell, as the .xlsx side refuses it.
constexpr qsizetype kMaxCellCharacters = 32767;

[[noreturn]] void damaged() {
    throw ExchangeError(QStringLiteral("it is damaged"));
}

class Cursor {
public:
    explicit Cursor(const QByteArray& bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_at == m_bytes.size(); }
    char byte() {
        need(1);
        return m_bytes[m_at++];
    }
    quint32 word() {
        need(4);
        quint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value |= quint32(quint8(m_bytes[m_at + i])) << (8 * i);
        m_at += 4;
        return value;
    }
    QByteArray take(quint32 length) {
        need(length);
        const QByteArray bytes = m_bytes.mid(m_at, qsizetype(length));
        m_at += qsizetype(length);
        return bytes;
    }

private:
    void need(quint64 length) const {
        if (length > quint64(m_bytes.size() - m_at))
            damaged();
    }

    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};

QString utf8(const QByteArray& bytes) {
    // A text may begin with U+FEFF like any other character.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        damaged();
    if (text.size() > kMaxCellCharacters)
        throw ExchangeError(QStringLiteral("a cell holds more than 32,767 characters"));
    return text;
}

double floating(const QByteArray& payload) {
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= quint64(quint8(payload[i])) << (8 * i);
    double value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// A number goes through the same date test and conversion as on the .xlsx
// side, so a serial reads the same from either format.
QString numberText(const QByteArray& payload, bool from1904) {
    if (payload.size() < qsizetype(Format::kNumberHeadBytes))
        damaged();
    const double value = floating(payload);
    const int formatId = quint8(payload[8]) | quint8(payload[9]) << 8;
    const char hasCode = payload[10];
    if ((hasCode != 0 && hasCode != 1) || (hasCode == 0 && payload.size() > 11))
        damaged();
    // A built-in format the workbook does not spell out has no code at all.
    QString code;
    if (hasCode)
        code = QLatin1String("") + utf8(payload.mid(11));
    return XlsxStyles::isDateFormat(formatId, code) ? CellText::serial(value, from1904)
                                                    : CellText::number(value);
}

quint8 singleByte(const QByteArray& payload) {
    if (payload.size() != 1)
        damaged();
    return quint8(payload[0]);
}

// The error values as the .xlsx side stores them as text.
QString errorText(quint8 code) {
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    case 0x2B:
        return QStringLiteral("#GETTING_DATA");
    default:
        damaged();
    }
}

QString valueText(char type, const QByteArray& payload, bool from1904) {
    switch (type) {
    case Format::kNumber:
        return numberText(payload, from1904);
    case Format::kText:
        return utf8(payload);
    case Format::kBoolean: {
        const quint8 flag = singleByte(payload);
        if (flag > 1)
            damaged();
        return CellText::flag(flag == 1);
    }
    case Format::kError:
        return errorText(singleByte(payload));
    default:
        damaged();
    }
}

bool dateSystem(Cursor& cursor) {
    if (cursor.byte() != Format::kDateSystemTag)
        damaged();
    const char from1904 = cursor.byte();
    if (from1904 != 0 && from1904 != 1)
        damaged();
    return from1904 == 1;
}

} // namespace

SheetCells XlsCellStream::parse(const QByteArray& bytes, int rows, int columns) {
    SheetCells cells(rows, columns);
    Cursor cursor(bytes);
    const bool from1904 = dateSystem(cursor);
    qint64 last = -1; // the row-major index of the cell before
    for (char tag = cursor.byte(); tag != Format::kEndTag; tag = cursor.byte()) {
        if (tag != Format::kCellTag)
            damaged();
        const quint32 row = cursor.word();
        const quint32 column = cursor.word();
        if (row >= quint32(rows) || column >= quint32(columns))
            damaged();
        const qint64 index = qint64(row) * columns + column;
        if (index <= last)
            damaged();
        last = index;
        const char type = cursor.byte();
        const quint32 length = cursor.word();
        if (length > Format::kMaxPayloadBytes)
            damaged();
        const QString text = valueText(type, cursor.take(length), from1904);
        cells.set(int(row), int(column), {text, text});
    }
    if (!cursor.atEnd())
        damaged();
    return cells;
}
