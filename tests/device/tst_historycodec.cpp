#include "device/AnsiCodePage.h"
#include "device/HistoryPageCodec.h"
#include "device/StringGridModel.h"
#include "device/TableSetup.h"

#include <QtTest>

#include <algorithm>

namespace {

QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

// One 128-byte record: the 12 header bytes, the executant field (22 bytes at
// 12) and the content field (41 bytes at 34), zero-filled; the reserved tail
// holds letters, which a reader running past byte 74 would show.
QByteArray record(const char* header, const QByteArray& executant, const QByteArray& content) {
    QByteArray r = hex(header);
    r += executant.leftJustified(22, '\0', true);
    r += content.leftJustified(41, '\0', true);
    return r + QByteArray(53, 'R');
}

const char* const Stamped = "0c000000"
                            "0f0306080503"
                            "0102";

QStringList rowCells(const StringGridModel& grid, int row) {
    QStringList cells;
    for (int column = 1; column <= 7; ++column)
        cells << grid.cell(column, row);
    return cells;
}

void fillStale(StringGridModel& grid, int row) {
    for (int column = 1; column <= 7; ++column)
        grid.setCell(column, row, QStringLiteral("stale"));
}

PageBlock pageOf(const QByteArray& record0, const QByteArray& record1) {
    PageBlock page{};
    std::copy(record0.begin(), record0.end(), page.begin());
    std::copy(record1.begin(), record1.end(), page.begin() + 128);
    return page;
}

} // namespace

class TestHistoryCodec : public QObject {
    Q_OBJECT

private slots:
    void init() { AnsiCodePage::select(QStringLiteral("windows-1252")); }

    void decodesRecordIntoRow_data();
    void decodesRecordIntoRow();
    void emptyRecordClearsOnlyItsRow();
    void decodesDoubleByteContent();
};

void TestHistoryCodec::decodesRecordIntoRow_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    const QByteArray phone("+8613800138000");
    const QByteArray relayOn("Relay ON");
    QTest::newRow("stamped record")
        << record(Stamped, phone, relayOn)
        << QStringList{"12", "2015-03-06", "08:05:03", "SMS", "Relay ON", phone, "Relay ON"};
    QTest::newRow("lowest number")
        << record("00000080"
                  "0f0306080503"
                  "0000",
                  {}, {})
        << QStringList{"-2147483648", "2015-03-06", "08:05:03", "COM Port", "Add number", "", ""};
    QTest::newRow("number not set")
        << record("ffffffff"
                  "0f0306080503"
                  "0301",
                  {}, {})
        << QStringList{"", "2015-03-06", "08:05:03", "Telephone", "Delete Number", "", ""};
    QTest::newRow("year not set, time set")
        << record("01000000"
                  "ff0306080503"
                  "0203",
                  {}, {})
        << QStringList{"1", "", "08:05:03", "GPRS", "Relay OFF", "", ""};
    QTest::newRow("second not set")
        << record("01000000"
                  "0f03060805ff"
                  "0007",
                  {}, {})
        << QStringList{"1", "2015-03-06", "", "COM Port", "Arm", "", ""};
    QTest::newRow("no range check")
        << record("01000000"
                  "0f0d00080503"
                  "0008",
                  {}, {})
        << QStringList{"1", "2015-13-00", "08:05:03", "COM Port", "Disarm", "", ""};
    QTest::newRow("year 200") << record("01000000"
                                        "c80306640503"
                                        "00ff",
                                        {}, {})
                              << QStringList{"1", "20200-03-06", "100:05:03", "COM Port", "", "",
                                             ""};
    QTest::newRow("din1 alarm") << record("01000000"
                                          "0f0306080503"
                                          "0104",
                                          {}, {})
                                << QStringList{"1",          "2015-03-06", "08:05:03", "DIN1",
                                               "DIN1 Alarm", "",           ""};
    QTest::newRow("din2 alarm") << record("01000000"
                                          "0f0306080503"
                                          "0005",
                                          {}, {})
                                << QStringList{"1",          "2015-03-06", "08:05:03", "DIN2",
                                               "DIN2 Alarm", "",           ""};
    QTest::newRow("power failure")
        << record("01000000"
                  "0f0306080503"
                  "0306",
                  {}, {})
        << QStringList{"1", "2015-03-06", "08:05:03", "Power supply", "Power failure", "", ""};
    QTest::newRow("power recovery")
        << record("01000000"
                  "0f0306080503"
                  "0709",
                  {}, {})
        << QStringList{"1", "2015-03-06", "08:05:03", "Power supply", "Power recovery", "", ""};
    QTest::newRow("unknown action")
        << record("01000000"
                  "0f0306080503"
                  "020c",
                  {}, {})
        << QStringList{"1", "2015-03-06", "08:05:03", "GPRS", "", "", ""};
    QTest::newRow("unknown source")
        << record("01000000"
                  "0f0306080503"
                  "0402",
                  {}, {})
        << QStringList{"1", "2015-03-06", "08:05:03", "", "Relay ON", "", ""};
    QTest::newRow("executant ends at blank")
        << record(Stamped, "+12 345", {})
        << QStringList{"12", "2015-03-06", "08:05:03", "SMS", "Relay ON", "+12", ""};
    QTest::newRow("plus inside executant")
        << record(Stamped, "12+34", {})
        << QStringList{"12", "2015-03-06", "08:05:03", "SMS", "Relay ON", "12+34", ""};
    QTest::newRow("22 digits, no end")
        << record(Stamped, QByteArray(22, '9'), "7")
        << QStringList{"12", "2015-03-06", "08:05:03", "SMS", "Relay ON", QString(22, u'9'), "7"};
    QTest::newRow("41 content bytes")
        << record(Stamped, {}, QByteArray(41, 'c'))
        << QStringList{"12", "2015-03-06", "08:05:03", "SMS", "Relay ON", "", QString(41, u'c')};
    QTest::newRow("erased") << QByteArray(128, '\xff')
                            << QStringList{"", "", "", "", "", "", QString(41, QChar(0xff))};
    QTest::newRow("year 0") << record("01000000"
                                      "000306080503"
                                      "0102",
                                      phone, relayOn)
                            << QStringList{"", "", "", "", "", "", ""};
}

void TestHistoryCodec::decodesRecordIntoRow() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    StringGridModel grid(8, 1001);
    TableSetup::setUpHistory(grid);
    fillStale(grid, 1000);

    // Record 1 of the last page.
    HistoryPageCodec::decodePage(pageOf(record(Stamped, {}, {}), bytes), 999, grid);

    QCOMPARE(rowCells(grid, 1000), expected);
    QCOMPARE(grid.cell(0, 1000), QStringLiteral("1000"));
}

void TestHistoryCodec::emptyRecordClearsOnlyItsRow() {
    StringGridModel grid(8, 1001);
    TableSetup::setUpHistory(grid);
    for (int row = 2; row <= 4; ++row)
        fillStale(grid, row);

    HistoryPageCodec::decodePage(pageOf(QByteArray(128, '\0'), record(Stamped, "+1", "x")), 3,
                                 grid);

    QCOMPARE(rowCells(grid, 3), QStringList({"", "", "", "", "", "", ""}));
    QCOMPARE(rowCells(grid, 4),
             QStringList({"12", "2015-03-06", "08:05:03", "SMS", "Relay ON", "+1", "x"}));
    QCOMPARE(grid.cell(1, 2), QStringLiteral("stale"));
    QCOMPARE(grid.cell(0, 3), QStringLiteral("3"));
}

void TestHistoryCodec::decodesDoubleByteContent() {
    AnsiCodePage::select(QStringLiteral("GBK"));
    StringGridModel grid(8, 1001);

    HistoryPageCodec::decodePage(pageOf(record(Stamped, {}, hex("c3c5bfaa")), {}), 1, grid);

    QCOMPARE(grid.cell(7, 1), QStringLiteral("\u95e8\u5f00"));
}

QTEST_GUILESS_MAIN(TestHistoryCodec)
#include "tst_historycodec.moc"
