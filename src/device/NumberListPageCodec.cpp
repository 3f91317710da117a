/*
 * Converts between number-list pages and table rows: each 256-byte page holds eight 32-byte
 * entries, mapped to consecutive rows. The columns are number, start date and time, end date and
 * time, Always and Delete. Within an entry, bytes 0-21 hold the number. Bytes 22-25 hold start
 * month, day, hour and minute, 26-29 the same for the end, and 30 and 31 the start and end years.
 * decodePage and encodePage mirror each other, and saveCheckMessage vets the rows before a save.
 */
#include "NumberListPageCodec.h"

#include "AnsiCodePage.h"
#include "IntegerText.h"
#include "StringGridModel.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr int EntriesPerPage = 8;
constexpr int EntrySize = 32;
constexpr int NumberWidth = 22;
constexpr int FirstDateByte = 22;
constexpr int StartYearByte = 30;
constexpr int EndYearByte = 31;
constexpr quint8 AlwaysMark = 0x63;
constexpr quint8 Erased = 0xFF;
constexpr int ShownSerials = 3;

enum Column { Number = 1, StartDate, StartTime, EndDate, EndTime, Always, Delete };

// Byte offsets inside one entry.
struct DateBytes {
    int month;
    int day;
    int year;
};
struct TimeBytes {
    int hour;
    int minute;
};
constexpr DateBytes StartDateAt{FirstDateByte, 23, StartYearByte};
constexpr TimeBytes StartTimeAt{24, 25};
constexpr DateBytes EndDateAt{26, 27, EndYearByte};
constexpr TimeBytes EndTimeAt{28, 29};

const QString Yes = QStringLiteral("yes");
const QString No = QStringLiteral("no");

QString two(int x) {
    return QStringLiteral("%1").arg(x, 2, 10, QChar(u'0'));
}

// Only bytes 22 to 29 are checked; the year bytes that encodeEntry also writes for Always play no
// part.
bool isAlways(const quint8* e) {
    return std::all_of(e + FirstDateByte, e + StartYearByte,
                       [](quint8 b) { return b == AlwaysMark; });
}

QString readNumber(const quint8* e) {
    QString number;
    for (int i = 0; i < NumberWidth; ++i) {
        const quint8 b = e[i];
        if (b != '+' && (b < '0' || b > '9'))
            break;
        number += QChar(b);
    }
    return number;
}

// A month or day 0 is no date; the cell is emptied so no earlier text survives.
QString readDate(const quint8* e, DateBytes at) {
    if (e[at.month] == 0 || e[at.day] == 0)
        return {};
    return QStringLiteral("20") + two(e[at.year]) + u'-' + two(e[at.month]) + u'-' + two(e[at.day]);
}

QString readTime(const quint8* e, TimeBytes at) {
    return two(e[at.hour]) + u':' + two(e[at.minute]);
}

void decodeEntry(const quint8* e, int row, StringGridModel& grid) {
    const QString number = readNumber(e);
    grid.setCell(Number, row, number);
    const bool always = isAlways(e);
    // Dates and times are shown only for an entry that has a number, is not erased (first date
    // byte 0xFF) and is not Always; otherwise those four cells are emptied. The Delete column is
    // never set here.
    const bool undated = e[FirstDateByte] == Erased || number.isEmpty() || always;
    grid.setCell(StartDate, row, undated ? QString() : readDate(e, StartDateAt));
    grid.setCell(StartTime, row, undated ? QString() : readTime(e, StartTimeAt));
    grid.setCell(EndDate, row, undated ? QString() : readDate(e, EndDateAt));
    grid.setCell(EndTime, row, undated ? QString() : readTime(e, EndTimeAt));
    grid.setCell(Always, row, always ? Yes : No);
}

quint8 lowByte(const QString& part) {
    // StrToInt may throw ConversionError, and only the low eight bits of its value are kept.
    return quint8(IntegerText::StrToInt(part));
}

// Dates are read by position: year in characters 3-4, month 6-7, day the last two.
void writeDate(quint8* e, DateBytes at, const QString& date) {
    // An empty cell leaves the date bytes at the page's zeros, which readDate shows as no date.
    if (date.isEmpty())
        return;
    e[at.month] = lowByte(date.mid(5, 2));
    e[at.day] = lowByte(date.right(2));
    e[at.year] = lowByte(date.mid(2, 2));
}

void writeTime(quint8* e, TimeBytes at, const QString& time) {
    if (time.isEmpty())
        return;
    // The hour is the text before the colon. The minute is the last two characters when exactly
    // two follow the colon, and otherwise the last one: "8:30" gives 8 and 30, "08:5" gives 8 and
    // 5. With no colon the hour text is empty and StrToInt throws.
    const int colon = time.indexOf(u':');
    e[at.hour] = lowByte(time.left(std::max(colon, 0)));
    e[at.minute] = lowByte(time.size() == colon + 3 ? time.right(2) : time.right(1));
}

void encodeEntry(const StringGridModel& grid, int row, quint8* e) {
    // A Delete of "yes" sets all 32 bytes to 0xFF, which decodeEntry reads back as an erased entry
    // with no number.
    if (grid.cell(Delete, row) == Yes) {
        std::fill(e, e + EntrySize, Erased);
        return;
    }
    // Whole characters only: a double-byte character that would end past the
    // field stays out rather than leave its first half in the unit.
    const QByteArray number = AnsiCodePage::encodeWithin(grid.cell(Number, row), NumberWidth);
    std::copy(number.begin(), number.end(), e);
    if (grid.cell(Always, row) == Yes) {
        std::fill(e + FirstDateByte, e + StartYearByte, AlwaysMark);
        e[StartYearByte] = 0x00;
        e[EndYearByte] = AlwaysMark;
        return;
    }
    writeDate(e, StartDateAt, grid.cell(StartDate, row));
    writeTime(e, StartTimeAt, grid.cell(StartTime, row));
    writeDate(e, EndDateAt, grid.cell(EndDate, row));
    writeTime(e, EndTimeAt, grid.cell(EndTime, row));
}

bool failsSaveCheck(const StringGridModel& grid, int row) {
    // Only rows with a number and with Delete and Always both exactly "no" are checked; such a row
    // fails when any of its four date and time cells is empty.
    if (grid.cell(Number, row).isEmpty() || grid.cell(Delete, row) != No ||
        grid.cell(Always, row) != No)
        return false;
    for (int column = StartDate; column <= EndTime; ++column) {
        if (grid.cell(column, row).isEmpty())
            return true;
    }
    return false;
}

} // namespace

void NumberListPageCodec::decodePage(const PageBlock& page, int firstRow, StringGridModel& grid) {
    for (int i = 0; i < EntriesPerPage; ++i)
        decodeEntry(page.data() + i * EntrySize, firstRow + i, grid);
}

PageBlock NumberListPageCodec::encodePage(const StringGridModel& grid, int firstRow) {
    // The page starts zero-filled, so bytes no field writes, such as those after a short number,
    // go out as 0.
    PageBlock page{};
    for (int i = 0; i < EntriesPerPage; ++i)
        encodeEntry(grid, firstRow + i, page.data() + i * EntrySize);
    return page;
}

QString NumberListPageCodec::saveCheckMessage(const StringGridModel& grid, int entries) {
    QStringList serials;
    int failing = 0;
    // Lists the column 0 text of the first three failing rows and adds "...." when there are more;
    // five failures give three entries, "...." and Total:5.
    for (int row = 1; row <= entries; ++row) {
        if (!failsSaveCheck(grid, row))
            continue;
        ++failing;
        if (serials.size() < ShownSerials)
            serials << grid.cell(0, row);
    }
    if (failing == 0)
        return {};
    if (failing > ShownSerials)
        serials << QStringLiteral("....");
    return QStringLiteral("Wrong operation:please select \"Always\" or setting the Start-End date "
                          "and time.Total:") +
           QString::number(failing) + u'\r' + QStringLiteral("Wrong serial number:") +
           serials.join(u',');
}
