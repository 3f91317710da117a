#include "device/AnsiCodePage.h"
#include "device/BuildProfile.h"
#include "device/ConversionError.h"
#include "device/SettingsChoices.h"
#include "device/SettingsPageCodec.h"
#include "device/StringGridModel.h"
#include "device/TableSetup.h"

#include <QtTest>

#include <algorithm>

namespace {

using C = SettingsChoices;

QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

QByteArray ff(int count) {
    return QByteArray(count, '\xff');
}

QByteArray bytesAt(const PageBlock& page, int at, int count) {
    return QByteArray(reinterpret_cast<const char*>(page.data()) + at, count);
}

void put(PageBlock& page, int at, const QByteArray& bytes) {
    std::copy(bytes.begin(), bytes.end(), page.begin() + at);
}

PageBlock erasedWith(int at, const QByteArray& bytes) {
    PageBlock page;
    page.fill(0xFF);
    put(page, at, bytes);
    return page;
}

QString repeated(QChar c, int count) {
    return QString(count, c);
}

// The settings table and its choices as the program starts.
struct SettingsTable {
    explicit SettingsTable(const BuildProfile& p = BuildProfile::quillon()) : profile(p) {
        TableSetup::setUpSettings(grid, choices, profile);
    }

    PageBlock page1() const { return SettingsPageCodec::encodePage1(grid, choices, profile); }
    PageBlock page2() const { return SettingsPageCodec::encodePage2(grid, profile); }
    QString value(int row) const { return grid.cell(1, row); }

    const BuildProfile& profile;
    StringGridModel grid{3, 23};
    SettingsChoices choices;
};

} // namespace

class TestSettingsCodec : public QObject {
    Q_OBJECT

private slots:
    void init() { AnsiCodePage::select(QStringLiteral("windows-1252")); }

    void encodesFieldOfRow_data();
    void encodesFieldOfRow();
    void encodesChoicesAndNumbersInPageOrder();
    void numberRowThatIsNoIntegerStopsEncoding_data();
    void numberRowThatIsNoIntegerStopsEncoding();
    void decodesFieldIntoRow_data();
    void decodesFieldIntoRow();
    void decodesChoiceBytes();
    void decodesNeverWrittenPage_data();
    void decodesNeverWrittenPage();
    void placesGprsNamesPerLayout_data();
    void placesGprsNamesPerLayout();
    void roundTripsPage1();
    void convertsHexPairThroughCodePage_data();
    void convertsHexPairThroughCodePage();
};

void TestSettingsCodec::encodesFieldOfRow_data() {
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("expected");

    const QString w = QStringLiteral("windows-1252");
    const QString gbk = QStringLiteral("GBK");
    QTest::newRow("password 12") << w << 1 << "12" << 0 << hex("313200ff");
    QTest::newRow("password fills field") << w << 1 << "7095" << 0 << hex("37303935");
    QTest::newRow("password empty") << w << 1 << "" << 0 << hex("ffffffff");
    QTest::newRow("password cut to 4") << w << 1 << "123456" << 0 << hex("31323334ff");
    QTest::newRow("sim with plus") << w << 2 << "+8613800" << 4 << hex("2b3836313338303000ff");
    QTest::newRow("relay on text")
        << w << 13 << "Relay ON" << 118 << hex("52656c6179204f4e00") + ff(31);
    QTest::newRow("text ending in blank") << w << 5 << "abc " << 28 << hex("6162632000") + ff(35);
    QTest::newRow("text empty") << w << 14 << "" << 158 << hex("00") + ff(39);
    QTest::newRow("text 39 bytes")
        << w << 6 << repeated(u'x', 39) << 68 << QByteArray(39, 'x') + hex("00");
    QTest::newRow("text 40 bytes") << w << 6 << repeated(u'x', 40) << 68 << QByteArray(40, 'x');
    QTest::newRow("text cut to 40") << w << 5 << repeated(u'x', 45) << 28 << QByteArray(40, 'x');
    QTest::newRow("blank before double byte")
        << gbk << 13 << QStringLiteral("a \u4e2d") << 118 << hex("6120d6d000") + ff(35);
    QTest::newRow("double byte ends field") << gbk << 5 << repeated(u'a', 38) + QChar(0x4e2d) << 28
                                            << QByteArray(38, 'a') + hex("d6d0");
    QTest::newRow("double byte at byte 39 not split")
        << gbk << 5 << repeated(u'a', 39) + QChar(0x4e2d) << 28 << QByteArray(39, 'a') + hex("00");
    QTest::newRow("euro at byte 39, whole in GBK")
        << gbk << 5 << repeated(u'a', 39) + QChar(0x20ac) << 28 << QByteArray(39, 'a') + hex("80");
    QTest::newRow("accented letter at byte 39 kept")
        << w << 6 << repeated(u'a', 39) + QChar(0xe9) << 68 << QByteArray(39, 'a') + hex("e9");
    QTest::newRow("accented letters inside")
        << w << 14 << QStringLiteral("\u00e9t\u00e9 \u20ac") << 158 << hex("e974e9208000ff");
    QTest::newRow("letter 1252 cannot hold inside")
        << w << 14 << QStringLiteral("a\u0e01b") << 158 << hex("613f6200ff");
    QTest::newRow("emoji GBK cannot hold, one '?' a UTF-16 unit")
        << gbk << 5 << QStringLiteral("\u4e2d\U0001F600") << 28 << hex("d6d03f3f00ff");
    QTest::newRow("letter 1252 cannot hold at byte 39")
        << w << 5 << repeated(u'a', 39) + QChar(0x0e01) << 28 << QByteArray(39, 'a') + hex("3f");
    QTest::newRow("number 1000") << w << 7 << "1000" << 108 << hex("e803");
    QTest::newRow("port empty") << w << 19 << "" << 236 << hex("ffff");
    QTest::newRow("port 65535") << w << 19 << "65535" << 236 << hex("ffff");
    QTest::newRow("port 65536") << w << 19 << "65536" << 236 << hex("0000");
    QTest::newRow("port -1") << w << 19 << "-1" << 236 << hex("ff00");
    QTest::newRow("port after blanks") << w << 19 << "  8080" << 236 << hex("901f");
    QTest::newRow("port in hex") << w << 19 << "$1F90" << 236 << hex("901f");
    QTest::newRow("number 0x hex") << w << 7 << "0x3E7" << 108 << hex("e703");
    QTest::newRow("server cut to 32")
        << w << 18 << repeated(u's', 33) << 204 << QByteArray(32, 's') + hex("ff");
    QTest::newRow("server double byte counts two")
        << gbk << 18 << QStringLiteral("\u4e2d1") << 204 << hex("d6d031ff");
    QTest::newRow("apn cut to 16")
        << w << 20 << repeated(u'a', 17) << 238 << QByteArray(16, 'a') + hex("ff");
}

void TestSettingsCodec::encodesFieldOfRow() {
    QFETCH(QString, codePage);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(QByteArray, expected);
    AnsiCodePage::select(codePage);
    SettingsTable table;
    table.grid.setCell(1, row, text);

    QCOMPARE(bytesAt(table.page1(), at, expected.size()).toHex(' '), expected.toHex(' '));
}

void TestSettingsCodec::encodesChoicesAndNumbersInPageOrder() {
    SettingsTable table;
    table.choices.setIndex(C::Din1Type, 0);
    table.choices.setIndex(C::Din2Type, 1);
    table.choices.setIndex(C::RelayAuthorization, 0);
    table.choices.setIndex(C::ArmAfterPowerOn, 1);
    table.choices.setIndex(C::NotifyOn, 2);
    table.choices.setIndex(C::NotifyOff, -1);
    table.grid.setCell(1, 10, QStringLiteral("5"));
    table.grid.setCell(1, 15, QStringLiteral("2"));
    table.grid.setCell(1, 16, QStringLiteral("3"));
    table.grid.setCell(1, 17, QStringLiteral("1"));

    const PageBlock page = table.page1();
    QCOMPARE(bytesAt(page, 26, 2).toHex(' '), QByteArray("00 01"));
    QCOMPARE(bytesAt(page, 110, 8).toHex(' '), QByteArray("00 01 05 00 05 00 02 ff"));
    QCOMPARE(bytesAt(page, 198, 6).toHex(' '), QByteArray("01 00 02 00 03 00"));
}

void TestSettingsCodec::numberRowThatIsNoIntegerStopsEncoding_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("row 7 with letter") << 7 << "1a"
                                       << "'1a' is not a valid integer value";
    QTest::newRow("row 19 text") << 19 << "port"
                                 << "'port' is not a valid integer value";
    QTest::newRow("row 16 sign only") << 16 << "-"
                                      << "'-' is not a valid integer value";
    QTest::newRow("row 19 blank after") << 19 << "8080 "
                                        << "'8080 ' is not a valid integer value";
    QTest::newRow("row 10 blank inside") << 10 << " 1 0"
                                         << "' 1 0' is not a valid integer value";
    QTest::newRow("row 15 past 32 bits") << 15 << "$100000000"
                                         << "'$100000000' is not a valid integer value";
}

void TestSettingsCodec::numberRowThatIsNoIntegerStopsEncoding() {
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, message);
    SettingsTable table;
    table.grid.setCell(1, row, text);

    try {
        table.page1();
        QFAIL("no conversion error");
    } catch (const ConversionError& error) {
        QCOMPARE(error.message(), message);
    }
}

void TestSettingsCodec::decodesFieldIntoRow_data() {
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");

    const QString w = QStringLiteral("windows-1252");
    const QString gbk = QStringLiteral("GBK");
    QTest::newRow("password stops at letter") << w << 0 << hex("31324133") << 1 << "12";
    QTest::newRow("sim with plus") << w << 4 << hex("2b31323300") << 2 << "+123";
    QTest::newRow("sim at most 22")
        << w << 4 << QByteArray(22, '9') + hex("35") << 2 << repeated(u'9', 22);
    QTest::newRow("relay on text") << w << 118 << hex("52656c6179204f4e00") << 13 << "Relay ON";
    QTest::newRow("text keeps final blank") << w << 158 << hex("6162632000") << 14 << "abc ";
    QTest::newRow("single byte pair") << w << 28 << hex("e94100") << 5 << "\u00e9A";
    QTest::newRow("lead byte before end") << w << 28 << hex("61e900") << 5 << "a\u00e9";
    QTest::newRow("40 bytes, no end")
        << w << 68 << QByteArray(40, 'x') + hex("31") << 6 << repeated(u'x', 40);
    QTest::newRow("blank before double byte") << gbk << 118 << hex("20d6d000") << 13 << " \u4e2d";
    QTest::newRow("byte 39 pairs with next field") << gbk << 28 << QByteArray(39, 'a') + hex("d6d0")
                                                   << 5 << repeated(u'a', 39) + QChar(0x4e2d);
    QTest::newRow("euro at byte 39 alone in GBK") << gbk << 28 << QByteArray(39, 'a') + hex("8044")
                                                  << 5 << repeated(u'a', 39) + QChar(0x20ac);
    QTest::newRow("euro before double byte")
        << gbk << 118 << hex("80d6d000") << 13 << "\u20ac\u4e2d";
    QTest::newRow("accented letter at byte 39 alone")
        << w << 28 << QByteArray(39, 'a') + hex("e944") << 5 << repeated(u'a', 39) + QChar(0xe9);
    QTest::newRow("number 1000") << w << 108 << hex("e803") << 7 << "1000";
    QTest::newRow("second copy of row 10") << w << 112 << hex("07000500") << 10 << "5";
    QTest::newRow("row 17 first") << w << 198 << hex("010002000300") << 17 << "1";
    QTest::newRow("row 15 second") << w << 198 << hex("010002000300") << 15 << "2";
    QTest::newRow("row 16 third") << w << 198 << hex("010002000300") << 16 << "3";
    QTest::newRow("port 0") << w << 236 << hex("0000") << 19 << "0";
    QTest::newRow("server at most 32")
        << w << 204 << QByteArray(32, 's') + hex("3900") << 18 << repeated(u's', 32);
    QTest::newRow("apn ends at ff") << w << 238 << hex("61706eff6e") << 20 << "apn";
    QTest::newRow("apn double byte") << gbk << 238 << hex("d6d0ff") << 20 << "\u4e2d";
}

void TestSettingsCodec::decodesFieldIntoRow() {
    QFETCH(QString, codePage);
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    QFETCH(int, row);
    QFETCH(QString, expected);
    AnsiCodePage::select(codePage);
    SettingsTable table;

    SettingsPageCodec::decodePage1(erasedWith(at, bytes), table.grid, table.choices, table.profile);

    QCOMPARE(table.value(row), expected);
}

void TestSettingsCodec::decodesChoiceBytes() {
    SettingsTable table;
    PageBlock page = erasedWith(26, hex("0401"));
    put(page, 110, hex("0001"));
    put(page, 116, hex("0201"));

    SettingsPageCodec::decodePage1(page, table.grid, table.choices, table.profile);

    QCOMPARE(table.choices.index(C::Din1Type), -1);
    QCOMPARE(table.choices.index(C::Din2Type), 1);
    QCOMPARE(table.choices.index(C::RelayAuthorization), 0);
    QCOMPARE(table.choices.index(C::ArmAfterPowerOn), 1);
    QCOMPARE(table.choices.index(C::NotifyOn), 2);
    QCOMPARE(table.choices.index(C::NotifyOff), 1);
    for (int c = 0; c < C::Count; ++c)
        QVERIFY(table.choices.isVisible(C::Choice(c)));
    // The unselected choice goes back to the unit as "no value".
    QCOMPARE(bytesAt(table.page1(), 26, 1).toHex(), QByteArray("ff"));
}

void TestSettingsCodec::decodesNeverWrittenPage_data() {
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("message");

    QTest::newRow("GBK") << "GBK" << repeated(QChar(0xf8f5), 40);
    QTest::newRow("windows-1252") << "windows-1252" << repeated(QChar(0xff), 40);
}

void TestSettingsCodec::decodesNeverWrittenPage() {
    QFETCH(QString, codePage);
    QFETCH(QString, message);
    AnsiCodePage::select(codePage);
    SettingsTable table;

    const QByteArray head =
        SettingsPageCodec::decodePage1(erasedWith(0, {}), table.grid, table.choices, table.profile);

    QVERIFY(head.isEmpty());
    for (int row : {1, 2, 18, 20, 21})
        QCOMPARE(table.value(row), QString());
    for (int row : {7, 10, 15, 16, 17, 19})
        QCOMPARE(table.value(row), QStringLiteral("65535"));
    for (int row : {5, 6, 13, 14})
        QCOMPARE(table.value(row), message);
    for (int c = 0; c < C::Count; ++c)
        QCOMPARE(table.choices.index(C::Choice(c)), -1);
}

void TestSettingsCodec::placesGprsNamesPerLayout_data() {
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("page1Tail");
    QTest::addColumn<QByteArray>("page2Head");

    const QString w = QStringLiteral("windows-1252");
    const QString sixteen = QStringLiteral("abcdefghijklmnop");
    QTest::newRow("one character") << false << w << "a"
                                   << "" << hex("61ff") << ff(34);
    QTest::newRow("sixteen characters") << false << w << sixteen << "pw" << hex("6162")
                                        << hex("636465666768696a6b6c6d6e6f70"
                                               "7077") +
                                               ff(18);
    QTest::newRow("name cut to 16, password to 16")
        << false << w << sixteen + u'q' << repeated(u'p', 17) << hex("6162")
        << hex("636465666768696a6b6c6d6e6f70") + QByteArray(16, 'p') + ff(4);
    QTest::newRow("double byte across pages") << false << "GBK"
                                              << "a\u4e2db"
                                              << "" << hex("61d6") << hex("d062") + ff(32);
    QTest::newRow("legacy sixteen characters") << true << w << sixteen << "pw" << hex("ffff")
                                               << hex("6162636465666768696a6b6c6d6e6f70"
                                                      "ff"
                                                      "7077") +
                                                      ff(15);
    QTest::newRow("legacy double byte")
        << true << "GBK"
        << "a\u4e2db"
        << "\u4e2d" << hex("ffff") << hex("61d6d062") + ff(13) + hex("d6d0") + ff(15);
}

void TestSettingsCodec::placesGprsNamesPerLayout() {
    QFETCH(bool, legacy);
    QFETCH(QString, codePage);
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(QByteArray, page1Tail);
    QFETCH(QByteArray, page2Head);
    AnsiCodePage::select(codePage);
    SettingsTable table(legacy ? BuildProfile::legacy() : BuildProfile::quillon());
    table.grid.setCell(1, 21, userName);
    table.grid.setCell(1, 22, password);

    const PageBlock page1 = table.page1();
    const PageBlock page2 = table.page2();
    QCOMPARE(bytesAt(page1, 254, 2).toHex(' '), page1Tail.toHex(' '));
    QCOMPARE(bytesAt(page2, 0, 34).toHex(' '), page2Head.toHex(' '));
    QCOMPARE(bytesAt(page2, 34, 222), ff(222));

    table.grid.setCell(1, 21, QStringLiteral("stale"));
    table.grid.setCell(1, 22, QStringLiteral("stale"));
    const QByteArray head =
        SettingsPageCodec::decodePage1(page1, table.grid, table.choices, table.profile);
    if (legacy)
        QCOMPARE(table.value(21), QStringLiteral("stale"));
    SettingsPageCodec::decodePage2(page2, head, table.grid, table.profile);
    QCOMPARE(table.value(21), userName.left(16));
    QCOMPARE(table.value(22), password.left(16));
}

void TestSettingsCodec::roundTripsPage1() {
    AnsiCodePage::select(QStringLiteral("GBK"));
    const QList<QPair<int, QString>> values = {
        {1, QStringLiteral("1234")},
        {2, QStringLiteral("+8613800138000")},
        {5, QStringLiteral("\u95e8 opened")},
        {6, QStringLiteral("abc ")},
        {7, QStringLiteral("999")},
        {10, QStringLiteral("30")},
        {13, QStringLiteral("\u7ee7\u7535\u5668 ON")},
        {14, QStringLiteral("Relay OFF")},
        {15, QStringLiteral("0")},
        {16, QStringLiteral("12")},
        {17, QStringLiteral("9999")},
        {18, QStringLiteral("10.0.0.1")},
        {19, QStringLiteral("8080")},
        {20, QStringLiteral("cmnet")},
    };
    SettingsTable table;
    for (const auto& [row, text] : values)
        table.grid.setCell(1, row, text);
    table.choices.setIndex(C::NotifyOn, 1);
    table.choices.setIndex(C::RelayAuthorization, 0);

    SettingsTable fresh;
    for (const auto& [row, text] : values)
        fresh.grid.setCell(1, row, QStringLiteral("stale"));
    SettingsPageCodec::decodePage1(table.page1(), fresh.grid, fresh.choices, fresh.profile);

    for (const auto& [row, text] : values)
        QCOMPARE(fresh.value(row), text);
    QCOMPARE(fresh.choices.index(C::NotifyOn), 1);
    QCOMPARE(fresh.choices.index(C::RelayAuthorization), 0);
}

void TestSettingsCodec::convertsHexPairThroughCodePage_data() {
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("expected");

    QTest::newRow("GBK character") << "GBK"
                                   << "d6d0"
                                   << "\u4e2d";
    QTest::newRow("GBK erased pair") << "GBK"
                                     << "ffff"
                                     << "\uf8f5\uf8f5";
    QTest::newRow("single-byte pair") << "windows-1252"
                                      << "41e9"
                                      << "A\u00e9";
}

void TestSettingsCodec::convertsHexPairThroughCodePage() {
    QFETCH(QString, codePage);
    QFETCH(QString, digits);
    QFETCH(QString, expected);
    AnsiCodePage::select(codePage);

    QCOMPARE(SettingsPageCodec::HexPairToChar(digits), expected);
}

QTEST_GUILESS_MAIN(TestSettingsCodec)
#include "tst_settingscodec.moc"
