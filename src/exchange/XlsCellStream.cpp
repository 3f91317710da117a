#include "XlsCellStream.h"

#include "CellText.h"
#include "ExchangeError.h"
#include "XlsCellFormat.h"

#include <QDateTime>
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
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        damaged();
    if (text.size() > kMaxCellCharacters)
        throw ExchangeError(QStringLiteral("a cell holds more than 32,767 characters"));
    return text;
}

qint32 integer(const QByteArray& payload) {
    if (payload.size() != 4)
        damaged();
    quint32 bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= quint32(quint8(payload[i])) << (8 * i);
    return qint32(bits);
}

double floating(const QByteArray& payload) {
    if (payload.size() != 8)
        damaged();
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= quint64(quint8(payload[i])) << (8 * i);
    double value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The texts FreeXL gave in-process before, converted as they were.
QString valueText(char type, const QByteArray& payload) {
    switch (type) {
    case Format::kInteger:
        return CellText::number(integer(payload));
    case Format::kDouble:
        return CellText::number(floating(payload));
    case Format::kText:
        return utf8(payload);
    case Format::kDate:
        return CellText::dateTime(QDate::fromString(utf8(payload), Qt::ISODate), QTime());
    case Format::kDateTime: {
        const QString text = utf8(payload);
        return CellText::dateTime(QDate::fromString(text.left(10), Qt::ISODate),
                                  QTime::fromString(text.mid(11), Qt::ISODate));
    }
    case Format::kTime:
        return CellText::dateTime(QDate(), QTime::fromString(utf8(payload), Qt::ISODate));
    default:
        damaged();
    }
}

} // namespace

SheetCells XlsCellStream::parse(const QByteArray& bytes, int rows, int columns) {
    SheetCells cells(rows, columns);
    Cursor cursor(bytes);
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
        if (length > Format::kMaxTextBytes)
            damaged();
        const QString text = valueText(type, cursor.take(length));
        cells.set(int(row), int(column), {text, text});
    }
    if (!cursor.atEnd())
        damaged();
    return cells;
}
