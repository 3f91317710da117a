/*
 * Turns one 256-byte history page into text for seven columns of two table rows, one 128-byte
 * record per row. Each field sits at a fixed offset: bytes 0-3 hold a little-endian record number,
 * 4-6 year, month and day, and 7-9 hour, minute and second. Byte 10 is the channel code, 11 the
 * action code, byte 12 onward a run of number characters and byte 34 onward a zero-ended text. A
 * byte of 0xFF marks a field the unit left unset and yields an empty cell.
 */
#include "HistoryPageCodec.h"

#include "AnsiCodePage.h"
#include "StringGridModel.h"

#include <QStringList>

namespace {

constexpr int RecordSize = 128;
constexpr int RecordsPerPage = 2;
constexpr quint8 NotSet = 0xFF;
constexpr int ExecutantAt = 12;
constexpr int ExecutantWidth = 22;
constexpr int ContentAt = 34;
constexpr int ContentWidth = 41;

enum Column { No = 1, Date, Time, From, Action, Executant, Content };

QString two(int x) {
    return QStringLiteral("%1").arg(x, 2, 10, QChar(u'0'));
}

// Year 24, month 3 and day 5 give "24-03-05", which dateText turns into "2024-03-05". Any of the
// three bytes at 0xFF gives an empty text.
QString joined(const quint8* b, QChar separator) {
    if (b[0] == NotSet || b[1] == NotSet || b[2] == NotSet)
        return {};
    return two(b[0]) + separator + two(b[1]) + separator + two(b[2]);
}

QString dateText(const quint8* b) {
    const QString date = joined(b, u'-');
    return date.isEmpty() ? date : QStringLiteral("20") + date;
}

QString recordNumber(const quint8* b) {
    // The number is empty only when all four bytes are 0xFF. Otherwise the bytes, low first, are
    // read as a signed 32-bit value, so 01 00 00 00 gives "1".
    if (b[0] == NotSet && b[1] == NotSet && b[2] == NotSet && b[3] == NotSet)
        return {};
    const quint32 n = b[0] | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
    return QString::number(qint32(n));
}

QString sourceText(quint8 code) {
    static const QStringList texts = {QStringLiteral("COM Port"), QStringLiteral("SMS"),
                                      QStringLiteral("GPRS"), QStringLiteral("Telephone")};
    // A code past the end of the list gives an empty cell.
    return code < texts.size() ? texts[code] : QString();
}

QString actionText(quint8 code) {
    static const QStringList texts = {
        QStringLiteral("Add number"),    QStringLiteral("Delete Number"),
        QStringLiteral("Relay ON"),      QStringLiteral("Relay OFF"),
        QStringLiteral("DIN1 Alarm"),    QStringLiteral("DIN2 Alarm"),
        QStringLiteral("Power failure"), QStringLiteral("Arm"),
        QStringLiteral("Disarm"),        QStringLiteral("Power recovery")};
    return code < texts.size() ? texts[code] : QString();
}

// Alarms and power events name their own origin instead of the channel.
QString fromText(quint8 source, quint8 action) {
    switch (action) {
    case 4:
        return QStringLiteral("DIN1");
    case 5:
        return QStringLiteral("DIN2");
    case 6:
    case 9:
        return QStringLiteral("Power supply");
    default:
        return sourceText(source);
    }
}

QString executant(const quint8* b) {
    QString number;
    // Takes digits and '+' from byte 12 up to the first other byte, at most 22 of them.
    for (int i = ExecutantAt; i < ExecutantAt + ExecutantWidth; ++i) {
        if (b[i] != '+' && (b[i] < '0' || b[i] > '9'))
            break;
        number += QChar(b[i]);
    }
    return number;
}

QString content(const quint8* b) {
    QByteArray bytes;
    // Stops at a zero byte or after 41 bytes, then decodes the bytes through the ANSI code page.
    for (int i = ContentAt; i < ContentAt + ContentWidth && b[i] != 0x00; ++i)
        bytes += char(b[i]);
    return AnsiCodePage::decode(bytes);
}

void decodeRecord(const quint8* b, int row, StringGridModel& grid) {
    // Year 0 marks a record slot the unit never filled.
    if (b[4] == 0x00) {
        grid.clearCells(No, Content, row, row);
        return;
    }
    grid.setCell(No, row, recordNumber(b));
    grid.setCell(Date, row, dateText(b + 4));
    grid.setCell(Time, row, joined(b + 7, u':'));
    grid.setCell(From, row, fromText(b[10], b[11]));
    grid.setCell(Action, row, actionText(b[11]));
    grid.setCell(Executant, row, executant(b));
    grid.setCell(Content, row, content(b));
}

} // namespace

void HistoryPageCodec::decodePage(const PageBlock& page, int firstRow, StringGridModel& grid) {
    for (int j = 0; j < RecordsPerPage; ++j)
        decodeRecord(page.data() + j * RecordSize, firstRow + j, grid);
}
