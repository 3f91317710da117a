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

void tst_textconversions::integers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << "65535" << true << 65535;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("minus sign") << "-1" << true << -1;
    QTest::newRow("lowest") << "-2147483648" << true << int(0x80000000);
    QTest::newRow("past 32 bits") << "2147483648" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("blank before") << " 5" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("hex") << "$1F" << false << 0;
}

void tst_textconversions::integers() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    if (valid) {
        QCOMPARE(IntegerText::toInt(text), value);
        return;
    }
    try {
        IntegerText::toInt(text);
        QFAIL("no error raised");
    } catch (const ConversionError& error) {
        QCOMPARE(error.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

QTEST_GUILESS_MAIN(tst_textconversions)
#include "tst_textconversions.moc"
