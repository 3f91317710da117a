#include "FrameBytes.h"
#include "RecordingSeam.h"
#include "RecordingWriter.h"
#include "device/BuildProfile.h"
#include "device/DeviceLink.h"

#include <QtTest>

using FrameBytes::answer;
using FrameBytes::hex;

namespace {

struct Rig {
    explicit Rig(const BuildProfile& profile = BuildProfile::quillon())
        : seam(profile), link(seam, port, profile) {}

    void feed(const QByteArray& bytes) {
        for (char b : bytes)
            link.cm1ReceiveData(quint8(b));
    }

    RecordingSeam seam;
    RecordingWriter port;
    DeviceLink link;
};

QByteArray settingsPage(const QByteArray& head) {
    QByteArray page = FrameBytes::page();
    page.replace(0, head.size(), head);
    return page;
}

} // namespace

class tst_receiver : public QObject {
    Q_OBJECT
private slots:
    void framing_data();
    void framing();
    void everyByteStopsTheTimeout();
    void routesByAddress_data();
    void routesByAddress();
    void loginAnswerFillsNothing();
    void login_data();
    void login();
    void pageProgress_data();
    void pageProgress();
    void answersOutsideATransfer_data();
    void answersOutsideATransfer();
    void writeAcknowledgements_data();
    void writeAcknowledgements();
    void nestedBoxStartsFromHunting();
    void receiveTimeoutEndsLogin();
};

void tst_receiver::framing_data() {
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("lastStatus");

    const QByteArray enter = hex("23 04 00 00 00 00 00 01 01 04");
    const QByteArray deleted = hex("23 85 00 00 00 00 00 01 01 85");
    QTest::newRow("23 inside the payload is data")
        << answer(0x04, 0, hex("01 23 23")) << QStringList{"Enter"} << "Checking mode";
    QTest::newRow("N = 0 completes at the ninth byte, confirms nothing")
        << hex("23 04 00 00 00 00 00 00 04") << QStringList{"Error"} << "Checking mode";
    QTest::newRow("two frames back to back")
        << deleted + enter << QStringList{"Historical data deleted", "Enter"} << "Checking mode";
    QTest::newRow("garbage before the start mark")
        << hex("00 11 FF 85") + deleted << QStringList{"Historical data deleted"}
        << "Delete command";
    QTest::newRow("bad checksum is dropped, next frame still read")
        << hex("23 04 00 00 00 00 00 01 01 05") + enter << QStringList{"Enter"} << "Checking mode";
    QTest::newRow("bad checksum alone")
        << hex("23 04 00 00 00 00 00 01 01 05") << QStringList{} << "Invalid data";
    QTest::newRow("length over 256 is refused at the header")
        << hex("23 04 00 00 00 00 01 01") << QStringList{} << "Invalid data";
    QTest::newRow("oversize header, then a good frame")
        << hex("23 04 00 00 00 00 FF FF") + enter << QStringList{"Enter"} << "Checking mode";
    QTest::newRow("unknown command")
        << answer(0x99, 0, hex("01")) << QStringList{} << "Undefined data";
    QTest::newRow("clock answer") << answer(0x03, 0, hex("01"))
                                  << QStringList{u"1同步时间返回正确"_qs}
                                  << "Receives the data synchronization command returns";
    QTest::newRow("clock refused")
        << answer(0x03, 0, hex("00")) << QStringList{u"0同步时间返回错误"_qs}
        << "Receives the data synchronization command returns";
    QTest::newRow("delete refused")
        << answer(0x85, 0, hex("02")) << QStringList{"Historical data delet error"}
        << "Delete command";
}

void tst_receiver::framing() {
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, messages);
    QFETCH(QString, lastStatus);
    Rig rig;
    rig.feed(stream);
    QCOMPARE(rig.seam.messages, messages);
    QCOMPARE(rig.seam.statusText(), lastStatus);
    QCOMPARE(rig.link.Receiver.ReceivedCount, 0);
    QCOMPARE(rig.link.Receiver.InFrame, quint8(0));
}

void tst_receiver::everyByteStopsTheTimeout() {
    Rig rig;
    rig.seam.receiveTimer().switchOn();
    rig.feed(hex("55"));
    QVERIFY(!rig.seam.receiveTimer().isOn());
    QCOMPARE(rig.seam.statusText(), QStringLiteral("Data communication"));
}

void tst_receiver::routesByAddress_data() {
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<quint32>("address");
    QTest::addColumn<QString>("status");

    QTest::newRow("0x0FFF settings") << false << 0x0FFFu << "Reading basic setting";
    QTest::newRow("top bit set counts as settings")
        << false << 0x80000000u << "Reading basic setting";
    QTest::newRow("0x1000 number list") << false << 0x1000u << "Reading number list:-1/0";
    QTest::newRow("0x2FFFF number list") << false << 0x2FFFFu << "Reading number list:-1/0";
    QTest::newRow("0x30000 history") << false << 0x30000u << "Reading historical data:-1/0";
    QTest::newRow("legacy 0xFFFF number list") << true << 0xFFFFu << "Reading number list:-1/0";
    QTest::newRow("legacy 0x10000 history") << true << 0x10000u << "Reading historical data:-1/0";
}

void tst_receiver::routesByAddress() {
    QFETCH(bool, legacy);
    QFETCH(quint32, address);
    QFETCH(QString, status);
    Rig rig(legacy ? BuildProfile::legacy() : BuildProfile::quillon());
    rig.feed(answer(0x83, address, FrameBytes::page(0)));
    QVERIFY2(rig.seam.statuses.contains(status), qPrintable(rig.seam.statuses.join('|')));
    // No transfer was started, so there is no total to divide by and nothing follows.
    QVERIFY(rig.seam.progressLog.isEmpty() || status.startsWith("Reading basic"));
}

void tst_receiver::loginAnswerFillsNothing() {
    Rig rig;
    rig.link.PasswordCheck.Login();
    rig.port.frames.clear();
    rig.feed(answer(0x83, 0, settingsPage("7095")));
    QCOMPARE(rig.seam.messages, QStringList{"Password confirmed!"});
    QVERIFY(rig.port.frames.isEmpty());
    QCOMPARE(rig.seam.settingsGrid().cell(1, 5), QStringLiteral("Unauthorized door opened"));
    QCOMPARE(rig.link.PasswordCheck.LoginPending, quint8(0));
}

void tst_receiver::login_data() {
    QTest::addColumn<QByteArray>("unitField");
    QTest::addColumn<QString>("typedAtClick");
    QTest::addColumn<QString>("typedAtAnswer");
    QTest::addColumn<QString>("message");

    QTest::newRow("box read when the answer arrives") << QByteArray("7095") << "0000"
                                                      << "7095"
                                                      << "Password confirmed!";
    QTest::newRow("short password keeps its filler") << hex("31 32 00 FF") << "12"
                                                     << "12"
                                                     << "Password Error!";
    QTest::newRow("letters without regard to case") << QByteArray("AbCd") << "abcd"
                                                    << "ABCD"
                                                    << "Password confirmed!";
}

void tst_receiver::login() {
    QFETCH(QByteArray, unitField);
    QFETCH(QString, typedAtClick);
    QFETCH(QString, typedAtAnswer);
    QFETCH(QString, message);
    Rig rig;
    rig.seam.password = typedAtClick;
    rig.link.PasswordCheck.Login();
    QCOMPARE(rig.seam.statusText(), QStringLiteral("Password verifing"));
    rig.seam.password = typedAtAnswer;
    rig.feed(answer(0x83, 0, settingsPage(unitField)));
    QCOMPARE(rig.seam.messages, QStringList{message});
    QCOMPARE(rig.link.PasswordCheck.DevicePassword.size(), 4);
    QCOMPARE(rig.seam.operations, QVector<bool>(20, message == "Password confirmed!"));

    // A later mismatch locks the buttons again.
    rig.seam.password = QStringLiteral("none");
    rig.link.PasswordCheck.Login();
    rig.feed(answer(0x83, 0, settingsPage(unitField)));
    QCOMPARE(rig.seam.operations, QVector<bool>(20, false));
    QCOMPARE(rig.seam.operationNames.first(), QStringLiteral("btn25"));
    QCOMPARE(rig.seam.operationNames.last(), QStringLiteral("btn11"));
}

void tst_receiver::pageProgress_data() {
    QTest::addColumn<bool>("history");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("progress");

    QTest::newRow("numbers page 1") << false << 1 << "Reading number list:1/375" << 0;
    QTest::newRow("numbers page 374") << false << 374 << "Reading number list:374/375" << 100;
    QTest::newRow("numbers page 187") << false << 187 << "Reading number list:187/375" << 50;
    QTest::newRow("history page 3") << true << 3 << "Reading historical data:3/500" << 0;
    QTest::newRow("history page 4") << true << 4 << "Reading historical data:4/500" << 1;
    QTest::newRow("history page 500") << true << 500 << "Reading historical data:500/500" << 100;
}

void tst_receiver::pageProgress() {
    QFETCH(bool, history);
    QFETCH(int, page);
    QFETCH(QString, status);
    QFETCH(int, progress);
    Rig rig;
    Tsend_rec_command& command = history ? static_cast<Tsend_rec_command&>(rig.link.HistoryCommand)
                                         : rig.link.NumberListCommand;
    command.Start(history ? 500 : 375);
    command.NextPage = quint16(page + 1); // the sender has moved on past the page answered
    const quint32 base = history ? 0x30000 : 0x1000;
    rig.feed(answer(0x83, base + quint32(page - 1) * 0x100, FrameBytes::page(0)));
    QVERIFY2(rig.seam.statuses.contains(status), qPrintable(rig.seam.statuses.join('|')));
    QCOMPARE(rig.seam.progressLog.value(0, -1), progress);
}

void tst_receiver::answersOutsideATransfer_data() {
    QTest::addColumn<quint32>("address");
    QTest::addColumn<int>("payload");

    QTest::newRow("settings page, nothing started") << 0x100u << 256;
    QTest::newRow("number list past row 3000") << 0x18700u << 256;
    QTest::newRow("history past row 1000") << 0x4F400u << 256;
    QTest::newRow("read answer short of a page") << 0x1000u << 16;
}

void tst_receiver::answersOutsideATransfer() {
    QFETCH(quint32, address);
    QFETCH(int, payload);
    Rig rig;
    rig.link.NumberListCommand.Start(375);
    rig.link.HistoryCommand.Start(500);
    rig.link.NumberListCommand.NextPage = 376;
    rig.link.HistoryCommand.NextPage = 501;
    rig.feed(answer(0x83, address, QByteArray(payload, '1')));
    // Nothing is asked of the unit, no row is written, no finish repeats.
    QVERIFY(rig.port.frames.isEmpty());
    QVERIFY(rig.seam.messages.isEmpty());
    QCOMPARE(rig.seam.numberGrid().cell(1, 3000), QString());
    QCOMPARE(rig.seam.historyGrid().cell(1, 1000), QString());
    if (payload < 256)
        QCOMPARE(rig.seam.statusText(), QStringLiteral("Invalid data"));
}

void tst_receiver::writeAcknowledgements_data() {
    QTest::addColumn<QByteArray>("ack");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("framesSent");

    QTest::newRow("settings page 1 written: page 2 follows")
        << hex("23 82 00 00 00 00 00 01 01 82") << QStringList{} << 1;
    QTest::newRow("settings refused")
        << answer(0x82, 0, hex("00")) << QStringList{"Basic setting error"} << 0;
    QTest::newRow("settings ack without payload confirms nothing")
        << answer(0x82, 0, QByteArray()) << QStringList{"Basic setting error"} << 0;
    QTest::newRow("ack at a history address")
        << answer(0x82, 0x30000, hex("01")) << QStringList{} << 0;
}

void tst_receiver::writeAcknowledgements() {
    QFETCH(QByteArray, ack);
    QFETCH(QStringList, messages);
    QFETCH(int, framesSent);
    Rig rig;
    rig.link.SettingsCommand.Start(2);
    rig.link.SettingsCommand.WriteNextPage();
    rig.port.frames.clear();
    rig.feed(ack);
    QCOMPARE(rig.seam.messages, messages);
    QCOMPARE(rig.port.frames.size(), framesSent);
    if (framesSent)
        QCOMPARE(rig.port.frames[0].left(8).toHex(' '), hex("23 82 00 00 01 00 01 00").toHex(' '));
}

void tst_receiver::nestedBoxStartsFromHunting() {
    Rig rig;
    const QByteArray enter = hex("23 04 00 00 00 00 00 01 01 04");
    const QByteArray deleted = hex("23 85 00 00 00 00 00 01 01 85");
    int depth = 0;
    rig.seam.whileMessageOpen = [&](const QString&) {
        if (depth++ > 0)
            return;
        // While the first box is open a whole frame and the start of another arrive.
        rig.feed(deleted + enter.left(5));
    };
    rig.feed(enter);
    QCOMPARE(rig.seam.messages, (QStringList{"Enter", "Historical data deleted"}));
    // The outer answer's end drops the half frame; its rest is no frame on its own.
    rig.feed(enter.mid(5));
    QCOMPARE(rig.seam.messages.size(), 2);
    rig.feed(enter);
    QCOMPARE(rig.seam.messages.size(), 3);
}

void tst_receiver::receiveTimeoutEndsLogin() {
    Rig rig;
    rig.link.PasswordCheck.Login();
    rig.link.tmr1Timer();
    QCOMPARE(rig.seam.messages, QStringList{"Receive timeout"});
    QCOMPARE(rig.seam.statusText(), QString());
    QVERIFY(!rig.seam.progressVisible());
    QCOMPARE(rig.link.PasswordCheck.LoginPending, quint8(0));
}

QTEST_GUILESS_MAIN(tst_receiver)
#include "tst_receiver.moc"
