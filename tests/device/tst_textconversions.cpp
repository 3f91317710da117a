#include "device/AnsiCodePage.h"
#include "device/ConversionError.h"
#include "device/IntegerText.h"

#include <QtTest>

class tst_textconversions : public QObject {
    Q_OBJECT
private slots:
    void codePageFollowsLocale_data();
    void codePageFollowsLocale();
    void byteLengthCountsCodePageBytes();
    void unheldCharactersBecomeQuestionMarks_data();
    void unheldCharactersBecomeQuestionMarks();
    void leadBytesFollowCodePage_data();
    void leadBytesFollowCodePage();
    void integers_data();
    void integers();
};

void tst_textconversions::codePageFollowsLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("codePage");
    QTest::newRow("Chinese (PRC)") << "zh_CN"
                                   << "GBK";
    QTest::newRow("Chinese (Singapore)") << "zh_SG"
                                         << "GBK";
    QTest::newRow("Chinese (Taiwan)") << "zh_TW"
                                      << "Big5";
    QTest::newRow("Chinese (Hong Kong)") << "zh_HK"
                                         << "Big5";
    QTest::newRow("Japanese") << "ja_JP"
                              << "Shift_JIS";
    QTest::newRow("Korean") << "ko_KR"
                            << "windows-949";
    QTest::newRow("Polish") << "pl_PL"
                            << "windows-1250";
    QTest::newRow("Russian") << "ru_RU"
                             << "windows-1251";
    QTest::newRow("Greek") << "el_GR"
                           << "windows-1253";
    QTest::newRow("Turkish") << "tr_TR"
                             << "windows-1254";
    QTest::newRow("Hebrew") << "he_IL"
                            << "windows-1255";
    QTest::newRow("Arabic") << "ar_EG"
                            << "windows-1256";
    QTest::newRow("Lithuanian") << "lt_LT"
                                << "windows-1257";
    QTest::newRow("Vietnamese") << "vi_VN"
                                << "windows-1258";
    QTest::newRow("German") << "de_DE"
                            << "windows-1252";
    QTest::newRow("English (US)") << "en_US"
                                  << "windows-1252";
}

void tst_textconversions::codePageFollowsLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, codePage);
    QCOMPARE(AnsiCodePage::nameForLocale(QLocale(locale)), codePage);
}

void tst_textconversions::byteLengthCountsCodePageBytes() {
    AnsiCodePage::select(QStringLiteral("GBK"));
    QCOMPARE(AnsiCodePage::encode(QStringLiteral(u"门a")).toHex(' '), QByteArray("c3 c5 61"));
    QCOMPARE(AnsiCodePage::byteLength(QStringLiteral(u"门被打开")), 8);
    AnsiCodePage::select(QStringLiteral("windows-1252"));
    QCOMPARE(AnsiCodePage::byteLength(QStringLiteral(u"café")), 4);
    QCOMPARE(AnsiCodePage::decode(QByteArray("\x80\xE9", 2)), QStringLiteral(u"€é"));
}

// '?' (0x3F) for what the code page cannot hold, never 0x1A (Ctrl-Z ends an
// SMS at the modem); one '?' for each UTF-16 unit, as the platform converts.
void tst_textconversions::unheldCharactersBecomeQuestionMarks_data() {
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("1252 euro and e acute are held")
        << "windows-1252" << u"€é"_qs << QByteArray("80 e9");
    QTest::newRow("1252 Chinese") << "windows-1252" << u"a中b"_qs << QByteArray("61 3f 62");
    QTest::newRow("1252 Thai") << "windows-1252" << u"ก"_qs << QByteArray("3f");
    QTest::newRow("1252 emoji, a surrogate pair")
        << "windows-1252" << u"x😀y"_qs << QByteArray("78 3f 3f 79");
    QTest::newRow("1252 lone surrogate")
        << "windows-1252" << QString(QChar(0xD83D)) + u'z' << QByteArray("3f 7a");
    QTest::newRow("GBK Chinese and e acute are held")
        << "GBK" << u"门é"_qs << QByteArray("c3 c5 a8 a6");
    QTest::newRow("GBK euro is held") << "GBK" << u"€"_qs << QByteArray("80");
    QTest::newRow("GBK Thai") << "GBK" << u"门ก1"_qs << QByteArray("c3 c5 3f 31");
    QTest::newRow("GBK emoji, a surrogate pair") << "GBK" << u"😀门"_qs << QByteArray("3f 3f c3 c5");
}

void tst_textconversions::unheldCharactersBecomeQuestionMarks() {
    QFETCH(QString, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    AnsiCodePage::select(codePage);
    QCOMPARE(AnsiCodePage::encode(text).toHex(' '), bytes);
    QCOMPARE(AnsiCodePage::byteLength(text), QByteArray::fromHex(bytes).size());
}

// The lead-byte ranges the Windows code pages document.
void tst_textconversions::leadBytesFollowCodePage_data() {
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QList<int>>("leads");
    QTest::addColumn<QList<int>>("singles");

    QTest::newRow("GBK") << "GBK" << QList<int>{0x81, 0xb0, 0xd6, 0xfe}
                         << QList<int>{0x41, 0x7f, 0x80, 0xff};
    QTest::newRow("Big5") << "Big5" << QList<int>{0x81, 0xa4, 0xfe} << QList<int>{0x41, 0x80, 0xff};
    QTest::newRow("Shift_JIS") << "Shift_JIS" << QList<int>{0x81, 0x9f, 0xe0, 0xfc}
                               << QList<int>{0x41, 0x80, 0xa0, 0xa1, 0xb1, 0xdf, 0xfd, 0xff};
    QTest::newRow("windows-949") << "windows-949" << QList<int>{0x81, 0xb0, 0xfe}
                                 << QList<int>{0x41, 0x80, 0xff};
    QTest::newRow("windows-1252") << "windows-1252" << QList<int>{}
                                  << QList<int>{0x41, 0x80, 0x81, 0xc0, 0xe9, 0xff};
    QTest::newRow("windows-1251") << "windows-1251" << QList<int>{} << QList<int>{0x80, 0xc0, 0xff};
}

void tst_textconversions::leadBytesFollowCodePage() {
    QFETCH(QString, codePage);
    QFETCH(QList<int>, leads);
    QFETCH(QList<int>, singles);
    AnsiCodePage::select(codePage);
    QCOMPARE(AnsiCodePage::current(), codePage);

    for (int b : leads)
        QVERIFY2(AnsiCodePage::isLeadByte(quint8(b)), qPrintable(QString::number(b, 16)));
    for (int b : singles)
        QVERIFY2(!AnsiCodePage::isLeadByte(quint8(b)), qPrintable(QString::number(b, 16)));
}

// What the platform's conversion makes of a cell, and whether the decimal-only
// reading (the history's date and time keys) takes the same text.
void tst_textconversions::integers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("decimal");
    QTest::newRow("digits") << "65535" << true << 65535 << true;
    QTest::newRow("zero") << "0" << true << 0 << true;
    QTest::newRow("leading zeros") << "0080" << true << 80 << true;
    QTest::newRow("plus sign") << "+7" << true << 7 << true;
    QTest::newRow("minus sign") << "-1" << true << -1 << true;
    QTest::newRow("highest") << "2147483647" << true << 2147483647 << true;
    QTest::newRow("lowest") << "-2147483648" << true << int(0x80000000) << true;
    QTest::newRow("blanks before") << "  8080" << true << 8080 << false;
    QTest::newRow("blank before sign") << " -5" << true << -5 << false;
    QTest::newRow("dollar hex") << "$1F" << true << 31 << false;
    QTest::newRow("dollar hex lower case") << "$ff" << true << 255 << false;
    QTest::newRow("0x hex") << "0x1f" << true << 31 << false;
    QTest::newRow("0X hex") << "0XA0" << true << 160 << false;
    QTest::newRow("sign before dollar") << "-$10" << true << -16 << false;
    QTest::newRow("sign before 0x") << "+0x10" << true << 16 << false;
    QTest::newRow("blank, sign, hex") << " -0x7FFFFFFF" << true << -2147483647 << false;
    QTest::newRow("highest hex") << "$7FFFFFFF" << true << 2147483647 << false;
    QTest::newRow("lowest hex") << "-$80000000" << true << int(0x80000000) << false;
    QTest::newRow("hex past 32 signed bits") << "$80000000" << true << int(0x80000000) << false;
    QTest::newRow("hex of all ones") << "$FFFFFFFF" << true << -1 << false;
    QTest::newRow("minus hex of all ones") << "-0xFFFFFFFF" << true << 1 << false;
    QTest::newRow("empty") << "" << false << 0 << false;
    QTest::newRow("blanks only") << "   " << false << 0 << false;
    QTest::newRow("sign alone") << "-" << false << 0 << false;
    QTest::newRow("two signs") << "+-5" << false << 0 << false;
    QTest::newRow("blank after") << "5 " << false << 0 << false;
    QTest::newRow("blank inside") << "80 80" << false << 0 << false;
    QTest::newRow("blank after sign") << "- 5" << false << 0 << false;
    QTest::newRow("blank after dollar") << "$ 1F" << false << 0 << false;
    QTest::newRow("tab before") << "\t5" << false << 0 << false;
    QTest::newRow("letters") << "abc" << false << 0 << false;
    QTest::newRow("hex digits without prefix") << "1F" << false << 0 << false;
    QTest::newRow("dollar alone") << "$" << false << 0 << false;
    QTest::newRow("0x alone") << "0x" << false << 0 << false;
    QTest::newRow("not a hex digit") << "$1G" << false << 0 << false;
    QTest::newRow("sign after dollar") << "$-1" << false << 0 << false;
    QTest::newRow("h suffix") << "1Fh" << false << 0 << false;
    QTest::newRow("decimal point") << "1.5" << false << 0 << false;
    QTest::newRow("exponent") << "1e3" << false << 0 << false;
    QTest::newRow("full-width digit") << "\uff15" << false << 0 << false;
    QTest::newRow("past 32 bits") << "2147483648" << false << 0 << false;
    QTest::newRow("below 32 bits") << "-2147483649" << false << 0 << false;
    QTest::newRow("hex of 33 bits") << "0x100000000" << false << 0 << false;
    QTest::newRow("many digits") << "99999999999999999999" << false << 0 << false;
}

void tst_textconversions::integers() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    QFETCH(bool, decimal);

    int strict = 0;
    QCOMPARE(IntegerText::tryDecimal(text, strict), decimal);
    if (decimal)
        QCOMPARE(strict, value);
    if (valid) {
        QCOMPARE(IntegerText::StrToInt(text), value);
        return;
    }
    try {
        IntegerText::StrToInt(text);
        QFAIL("no error raised");
    } catch (const ConversionError& error) {
        QCOMPARE(error.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

QTEST_GUILESS_MAIN(tst_textconversions)
#include "tst_textconversions.moc"
