/*
 * Checks NumberListPageCodec, which turns the number list grid into 256-byte pages of eight
 * 32-byte entries and back, and builds the text of the check run before a save. Each entry is a
 * 22-byte number field followed by ten bytes of dates and times, or all 0xFF when the row is
 * marked Delete. encodePage and decodePage take the page's first row, so page 2 starts at row 9.
 * Numbers pass through the code page AnsiCodePage selects, which init resets before each test, and
 * a date or time part that is no integer makes encodePage throw ConversionError.
 */
#include "device/AnsiCodePage.h"
#include "device/BuildProfile.h"
#include "device/ConversionError.h"
#include "device/NumberListPageCodec.h"
#include "device/StringGridModel.h"
#include "device/TableSetup.h"

#include <QtTest>

#include <algorithm>
#include <numeric>

namespace {

QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

// Copies count bytes of the page starting at offset at, for comparing with expected bytes.
QByteArray bytesAt(const PageBlock& page, int at, int count) {
    return QByteArray(reinterpret_cast<const char*>(page.data()) + at, count);
}

// The encoded number field for "+4930555778": its characters, then zero bytes up to 22.
const QByteArray Number = hex("2b34393330353535373738") + QByteArray(11, '\0');
// The ten bytes written in place of the dates when Always is "yes"; the decoder reads them back as
// "yes".
const QByteArray AlwaysBytes = hex("6363636363636363"
                                   "00"
                                   "63");

// The start of the pre-save check's text; the failing count, a carriage return and the serial list
// follow it.
const QString Message =
    QStringLiteral("Wrong operation:please select \"Always\" or setting the Start-End date and "
                   "time.Total:");

// The number list as the program starts: serials, and "no" in Always and Delete.
struct NumberTable {
    NumberTable() { TableSetup::setUpNumberList(grid, BuildProfile::quillon()); }

    // Cells start at column 1, so the serial in column 0 stays.
    void setRow(int row, const QStringList& cells) {
        for (int i = 0; i < cells.size(); ++i)
            grid.setCell(i + 1, row, cells[i]);
    }
    QStringList row(int row, int lastColumn) const {
        QStringList cells;
        for (int column = 1; column <= lastColumn; ++column)
            cells << grid.cell(column, row);
        return cells;
    }

    // 3001 rows, so rows 1 to 3000 hold entries. Column 1 is the number, columns 2 to 5 the start
    // date, start time, end date and end time, 6 is Always and 7 is Delete.
    StringGridModel grid{8, 3001};
};

} // namespace

class TestNumberListCodec : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test, so a code page chosen by one data row does not carry into the next.
    void init() { AnsiCodePage::select(QStringLiteral("windows-1252")); }

    void encodesRowIntoEntry_data();
    void encodesRowIntoEntry();
    void numberKeepsWholeCharacters_data();
    void numberKeepsWholeCharacters();
    void encodingStopsAtPartThatIsNoInteger_data();
    void encodingStopsAtPartThatIsNoInteger();
    void decodesEntryIntoRow_data();
    void decodesEntryIntoRow();
    void decodedDatesReadBackAsTheSameBytes();
    void saveCheckJudgesRow_data();
    void saveCheckJudgesRow();
    void saveCheckListsFailingSerials_data();
    void saveCheckListsFailingSerials();
};

void TestNumberListCodec::encodesRowIntoEntry_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QByteArray>("expected");

    const QString n = QStringLiteral("+4930555778");
    // Worked example: bytes 22 to 31 are the start month, day, hour and minute, then the end
    // month, day, hour and minute, then the start and end year without century. These cells give
    // 03 06 08 05 0c 1f 17 3b 0f 10.
    const QStringList dated = {n, "2015/03/06", "08:05", "2016/12/31", "23:59"};
    QTest::newRow("dated") << dated + QStringList{"no", "no"}
                           << Number + hex("030608050c1f173b0f10");
    // Always "yes" replaces the date bytes whatever the date cells hold.
    QTest::newRow("always") << dated + QStringList{"yes", "no"} << Number + AlwaysBytes;
    // Delete "yes" wipes the whole entry to 0xFF, whatever Always says.
    QTest::newRow("delete") << dated + QStringList{"no", "yes"} << QByteArray(32, '\xff');
    QTest::newRow("always and delete")
        << dated + QStringList{"yes", "yes"} << QByteArray(32, '\xff');
    // An empty row with both flags "no" encodes to all zeros.
    QTest::newRow("empty") << QStringList{"", "", "", "", "", "no", "no"} << QByteArray(32, '\0');
    QTest::newRow("empty always") << QStringList{"", "", "", "", "", "yes", "no"}
                                  << QByteArray(22, '\0') + AlwaysBytes;
    // The dashed form that decodePage writes encodes the same as slashes.
    QTest::newRow("decoder's date form")
        << QStringList{n, "2015-03-06", "08:05", "2016-12-31", "23:59", "no", "no"}
        << Number + hex("030608050c1f173b0f10");
    // Only the last two year digits are kept: 1999 gives 0x63 in the start-year byte, and the
    // empty cells give 0.
    QTest::newRow("century dropped") << QStringList{"", "1999/12/31", "", "", "", "no", "no"}
                                     << QByteArray(22, '\0') + hex("0c1f000000000000"
                                                                   "6300");
    // One-digit hours and minutes are accepted: 9:5 gives 09 05.
    QTest::newRow("short times") << QStringList{"", "", "9:5", "", "1:05", "no", "no"}
                                 << QByteArray(22, '\0') + hex("000009050000010500"
                                                               "00");
    QTest::newRow("two-digit time") << QStringList{"", "", "12:34", "", "", "no", "no"}
                                    << QByteArray(22, '\0') + hex("00000c22000000000000");
    // Each part keeps only its low 8 bits: month 13 gives 0x0d, day 40 gives 0x28, hour 300 gives
    // 0x2c and year 2300 gives 00.
    QTest::newRow("low 8 bits") << QStringList{"", "2300/13/40", "300:00", "", "", "no", "no"}
                                << QByteArray(22, '\0') + hex("0d282c00000000000000");
    // Blanks before a part and a $ hexadecimal prefix both convert, to the same bytes as plain
    // digits.
    QTest::newRow("blanks before parts")
        << QStringList{"", "2015/ 3/ 6", " 8: 5", "", "", "no", "no"}
        << QByteArray(22, '\0') + hex("03060805000000000f00");
    QTest::newRow("hexadecimal parts")
        << QStringList{"", "2015/$3/$6", "$8:$5", "", "", "no", "no"}
        << QByteArray(22, '\0') + hex("03060805000000000f00");
    // The number is copied as it stands, letters included, with no check.
    QTest::newRow("number kept unchanged") << QStringList{"12a3", "", "", "", "", "no", "no"}
                                           << hex("31326133") + QByteArray(28, '\0');
    // A 25-character number keeps only its first 22 characters.
    QTest::newRow("number cut to 22") << QStringList{QString(25, u'7'), "", "", "", "", "no", "no"}
                                      << QByteArray(22, '7') + QByteArray(10, '\0');
    // Always is compared exactly, so "YES" counts as not "yes".
    QTest::newRow("Always other than yes")
        << QStringList{"", "", "", "", "", "YES", "no"} << QByteArray(32, '\0');
}

void TestNumberListCodec::encodesRowIntoEntry() {
    QFETCH(QStringList, cells);
    QFETCH(QByteArray, expected);
    NumberTable table;
    // Entry 5 of page 2: row 14, bytes 160..191 of the page.
    table.setRow(14, cells);

    // A first row of 9 makes this page 2, covering rows 9 to 16.
    const PageBlock page = NumberListPageCodec::encodePage(table.grid, 9);

    QCOMPARE(bytesAt(page, 160, 32).toHex(' '), expected.toHex(' '));
    // The other rows are empty with both flags "no", so the rest of the page must stay zero.
    QCOMPARE(bytesAt(page, 0, 160), QByteArray(160, '\0'));
    QCOMPARE(bytesAt(page, 192, 64), QByteArray(64, '\0'));
}

void TestNumberListCodec::numberKeepsWholeCharacters_data() {
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("readBack");

    const QString w = QStringLiteral("windows-1252");
    const QString gbk = QStringLiteral("GBK");
    const QString digits = QString(21, u'1');
    const QByteArray digitBytes(21, '1');
    // In windows-1252 the é is one byte and fills the 22nd byte. Reading back stops before it,
    // since it is no dial character.
    QTest::newRow("accented letter in last byte")
        << w << digits + QChar(0xe9) << digitBytes + hex("e9") << digits;
    // Here the é would be the 23rd byte, so it is cut and the digit 2 ends the field.
    QTest::newRow("accented letter past the field")
        << w << digits + u'2' + QChar(0xe9) << digitBytes + hex("32") << digits + u'2';
    // In GBK this character takes two bytes, which fit exactly as the 21st and 22nd.
    QTest::newRow("double byte ends the field")
        << gbk << digits.left(20) + QChar(0x4e2d) << digitBytes.left(20) + hex("d6d0")
        << digits.left(20);
    // Starting at the 22nd byte it would cross the field's end, so it is dropped whole and that
    // byte stays zero.
    QTest::newRow("double byte across the field's end")
        << gbk << digits + QChar(0x4e2d) << digitBytes + hex("00") << digits;
    // The euro sign is one byte in GBK, so it fits in the last byte.
    QTest::newRow("euro in last byte, whole in GBK")
        << gbk << digits + QChar(0x20ac) << digitBytes + hex("80") << digits;
}

// The number's bytes end at the field; reading it back stops at the first
// byte that is no dial character, whatever the code page.
void TestNumberListCodec::numberKeepsWholeCharacters() {
    QFETCH(QString, codePage);
    QFETCH(QString, number);
    QFETCH(QByteArray, expected);
    QFETCH(QString, readBack);
    AnsiCodePage::select(codePage);
    NumberTable table;
    // Row 2 is entry 1 of page 1, bytes 32 to 63.
    table.setRow(2, {number, "2015/03/06", "08:05", "2016/12/31", "23:59", "no", "no"});

    const PageBlock page = NumberListPageCodec::encodePage(table.grid, 1);

    QCOMPARE(bytesAt(page, 32, 32).toHex(' '), (expected + hex("030608050c1f173b0f10")).toHex(' '));
    NumberListPageCodec::decodePage(page, 1, table.grid);
    QCOMPARE(table.grid.cell(1, 2), readBack);
    QCOMPARE(table.grid.cell(2, 2), QStringLiteral("2015-03-06"));
}

void TestNumberListCodec::encodingStopsAtPartThatIsNoInteger_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("message");

    // Time parts are split at the colon; with no colon, the failing part is the empty text.
    QTest::newRow("time without colon")
        << QStringList{"+1", "2015/03/06", "0805", "2016/12/31", "23:59"}
        << "'' is not a valid integer value";
    // Date parts sit at fixed positions: with a one-digit month, characters 5 and 6 are "3/".
    QTest::newRow("short date") << QStringList{"+1", "2015/3/6", "08:05", "2016/12/31", "23:59"}
                                << "'3/' is not a valid integer value";
    // A blank after a part fails, although blanks before one convert.
    QTest::newRow("blank after hour")
        << QStringList{"+1", "2015/03/06", "08 :05", "2016/12/31", "23:59"}
        << "'08 ' is not a valid integer value";
    // The first part that fails names the error, here the end date's month.
    QTest::newRow("letter in end date")
        << QStringList{"+1", "2015/03/06", "08:05", "2016/1x/31", "23:59"}
        << "'1x' is not a valid integer value";
}

void TestNumberListCodec::encodingStopsAtPartThatIsNoInteger() {
    QFETCH(QStringList, cells);
    QFETCH(QString, message);
    NumberTable table;
    table.setRow(3, cells);

    try {
        NumberListPageCodec::encodePage(table.grid, 1);
        // Reaching this line means no exception was thrown.
        QFAIL("no conversion error");
    } catch (const ConversionError& error) {
        QCOMPARE(error.message(), message);
    }
}

void TestNumberListCodec::decodesEntryIntoRow_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QStringList>("expected");

    const QString n = QStringLiteral("+4930555778");
    // An erased entry of all 0xFF bytes gives empty cells and Always "no".
    QTest::newRow("erased") << QByteArray(32, '\xff') << QStringList{"", "", "", "", "", "no"};
    QTest::newRow("always") << Number + AlwaysBytes << QStringList{n, "", "", "", "", "yes"};
    QTest::newRow("dated") << Number + hex("030608050c1f173b0f10")
                           << QStringList{n, "2015-03-06", "08:05", "2016-12-31", "23:59", "no"};
    // Two-digit years are read in the 2000s: 0x63 gives 2099, and zero time bytes give 00:00.
    QTest::newRow("year 99") << Number + hex("0c1f00000c1f0000"
                                             "6363")
                             << QStringList{n, "2099-12-31", "00:00", "2099-12-31", "00:00", "no"};
    // A part is printed without a range check: 0xff as the hour reads 255.
    QTest::newRow("three-digit part")
        << Number + hex("0101ff050101003b"
                        "0f10")
        << QStringList{n, "2015-01-01", "255:05", "2016-01-01", "00:59", "no"};
    // Without a number, the date bytes are not read.
    QTest::newRow("no number, dated") << QByteArray(22, '\0') + hex("030608050c1f173b0f10")
                                      << QStringList{"", "", "", "", "", "no"};
    // A 0xff start month blanks every date and time cell, unlike a zero month.
    QTest::newRow("number, byte 22 ff")
        << Number + hex("ff0608050c1f173b0f10") << QStringList{n, "", "", "", "", "no"};
    // A zero month blanks only that date; its time is still read.
    QTest::newRow("start month 0") << Number + hex("000608050c1f173b0f10")
                                   << QStringList{n, "", "08:05", "2016-12-31", "23:59", "no"};
    QTest::newRow("end day 0") << Number + hex("030608050c00173b0f10")
                               << QStringList{n, "2015-03-06", "08:05", "", "23:59", "no"};
    // The number ends at the first byte that is no dial character, here the letter a.
    QTest::newRow("number stops at letter")
        << hex("3132613300") + QByteArray(27, '\xff') << QStringList{"12", "", "", "", "", "no"};
    // A number filling all 22 bytes, with no zero after it, is read whole. Zero bytes read as year
    // 2000 and 00:00, and the zero end month leaves the end date empty.
    QTest::newRow("22 digits, no end")
        << QByteArray(22, '5') + hex("0306") + QByteArray(8, '\0')
        << QStringList{QString(22, u'5'), "2000-03-06", "00:00", "", "00:00", "no"};
}

void TestNumberListCodec::decodesEntryIntoRow() {
    QFETCH(QByteArray, entry);
    QFETCH(QStringList, expected);
    NumberTable table;
    // Stale texts show which cells the decoder writes; Delete must stay.
    for (int row = 2993; row <= 3000; ++row)
        table.setRow(row, {"9", "stale", "stale", "stale", "stale", "stale", "yes"});
    PageBlock page{};
    // Entry 7 of the page belongs to row 2993 + 7 = 3000.
    std::copy(entry.begin(), entry.end(), page.begin() + 7 * 32);

    NumberListPageCodec::decodePage(page, 2993, table.grid);

    QCOMPARE(table.row(3000, 6), expected);
    QCOMPARE(table.grid.cell(7, 3000), QStringLiteral("yes"));
    // The all-zero entry of row 2993 blanks the first five cells, sets Always to "no" and leaves
    // Delete alone.
    QCOMPARE(table.row(2993, 7), QStringList({"", "", "", "", "", "no", "yes"}));
    QCOMPARE(table.grid.cell(0, 3000), QStringLiteral("3000"));
}

void TestNumberListCodec::decodedDatesReadBackAsTheSameBytes() {
    NumberTable table;
    PageBlock page{};
    const QByteArray entry = Number + hex("030608050c1f173b0f10");
    std::copy(entry.begin(), entry.end(), page.begin());

    NumberListPageCodec::decodePage(page, 1, table.grid);

    // Decoding then encoding gives the page back byte for byte, since the dashed dates and the
    // times convert to the same values.
    QCOMPARE(NumberListPageCodec::encodePage(table.grid, 1), page);
}

void TestNumberListCodec::saveCheckJudgesRow_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("fails");

    // A row fails when it has a number, Always and Delete are both exactly "no", and any of the
    // four date and time cells is empty.
    QTest::newRow("number, no dates") << QStringList{"+1", "", "", "", "", "no", "no"} << true;
    QTest::newRow("end time missing")
        << QStringList{"+1", "2015/03/06", "08:05", "2016/12/31", "", "no", "no"} << true;
    QTest::newRow("start date missing")
        << QStringList{"+1", "", "08:05", "2016/12/31", "23:59", "no", "no"} << true;
    // A row with no number is never judged.
    QTest::newRow("no number") << QStringList{"", "", "", "", "", "no", "no"} << false;
    QTest::newRow("always") << QStringList{"+1", "", "", "", "", "yes", "no"} << false;
    QTest::newRow("delete") << QStringList{"+1", "", "", "", "", "no", "yes"} << false;
    // An empty Always is not "no", so the row passes.
    QTest::newRow("other Always text") << QStringList{"+1", "", "", "", "", "", "no"} << false;
    QTest::newRow("other Delete text") << QStringList{"+1", "", "", "", "", "no", "No"} << false;
    // Only emptiness is judged here; whether the texts convert is found at encoding.
    QTest::newRow("four cells, any text")
        << QStringList{"+1", "x", "y", "z", "w", "no", "no"} << false;
}

void TestNumberListCodec::saveCheckJudgesRow() {
    QFETCH(QStringList, cells);
    QFETCH(bool, fails);
    NumberTable table;
    table.setRow(7, cells);

    // A failing row 7 gives the count 1, then the serial 7 after the carriage return.
    const QString expected =
        fails ? Message + QStringLiteral("1\rWrong serial number:7") : QString();
    QCOMPARE(NumberListPageCodec::saveCheckMessage(table.grid, 3000), expected);
}

void TestNumberListCodec::saveCheckListsFailingSerials_data() {
    QTest::addColumn<QList<int>>("failing");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("expected");

    // At most three serials are listed; with more, ",...." follows the third, while the count
    // stays the full number.
    QTest::newRow("none") << QList<int>{} << 3000 << "";
    QTest::newRow("one") << QList<int>{5} << 3000 << Message + "1\rWrong serial number:5";
    QTest::newRow("three") << QList<int>{5, 9, 12} << 3000
                           << Message + "3\rWrong serial number:5,9,12";
    QTest::newRow("four") << QList<int>{5, 9, 12, 3000} << 3000
                          << Message + "4\rWrong serial number:5,9,12,....";
    // Only the first entries rows are judged: with 1000, row 1001 is not looked at.
    QTest::newRow("past the entries") << QList<int>{1001} << 1000 << "";
    QList<int> all(3000);
    std::iota(all.begin(), all.end(), 1);
    QTest::newRow("all 3000") << all << 3000 << Message + "3000\rWrong serial number:1,2,3,....";
}

void TestNumberListCodec::saveCheckListsFailingSerials() {
    QFETCH(QList<int>, failing);
    QFETCH(int, entries);
    QFETCH(QString, expected);
    NumberTable table;
    // Only the number is set. The four date and time cells stay empty with both flags "no", so
    // each listed row fails.
    for (int row : failing)
        table.grid.setCell(1, row, QStringLiteral("+1"));

    QCOMPARE(NumberListPageCodec::saveCheckMessage(table.grid, entries), expected);
}

QTEST_GUILESS_MAIN(TestNumberListCodec)
#include "tst_numberlistcodec.moc"
