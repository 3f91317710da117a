#include "NumberListCheck.h"

#include "SheetCells.h"
#include "device/ConversionError.h"
#include "device/IntegerText.h"

#include <QStringList>

namespace {

enum Column { Number = 1, StartDate, StartTime, EndDate, EndTime, Always, Delete };

// A piece reads as the class library's conversion reads a cell; whatever it
// refuses fails the entry.
bool isInteger(const QString& text) {
    try {
        IntegerText::StrToInt(text);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

// Month, day and the year's last two digits, by character position.
bool datePieces(const QString& date) {
    return isInteger(date.mid(5, 2)) && isInteger(date.right(2)) && isInteger(date.mid(2, 2));
}

bool timePieces(const QString& time) {
    return isInteger(time.left(2)) && isInteger(time.right(2));
}

} // namespace

QVector<int> NumberListCheck::failures(const SheetCells& sheet, int entries) {
    QVector<int> failing;
    for (int j = 1; j <= entries; ++j) {
        if (!passes(sheet, j))
            failing << j;
    }
    return failing;
}

// No range check: a month 13 or a minute 75 passes, as it always has.
bool NumberListCheck::passes(const SheetCells& sheet, int row) {
    const QString yes = QStringLiteral("yes");
    if (sheet.text(row, Number).isEmpty() || sheet.text(row, Always) == yes ||
        sheet.text(row, Delete) == yes)
        return true;
    const QString startDate = sheet.valueText(row, StartDate);
    const QString startTime = sheet.valueText(row, StartTime);
    const QString endDate = sheet.valueText(row, EndDate);
    const QString endTime = sheet.valueText(row, EndTime);
    return datePieces(startDate) && timePieces(startTime) && datePieces(endDate) &&
           timePieces(endTime) && startDate.size() == 10 && endDate.size() == 10 &&
           startTime.size() == 5 && endTime.size() == 5;
}

QString NumberListCheck::message(const QVector<int>& failing) {
    QStringList serials;
    for (int i = 0; i < failing.size() && i < 3; ++i)
        serials << QString::number(failing[i]);
    if (failing.size() > 3)
        serials << QStringLiteral("....");
    return QStringLiteral("Wrong information on the profile,please correct it and then import "
                          "again,error:%1\nSerial: %2")
        .arg(failing.size())
        .arg(serials.join(u','));
}
