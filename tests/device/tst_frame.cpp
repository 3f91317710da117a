#include "FrameBytes.h"
#include "RecordingSeam.h"
#include "RecordingWriter.h"
#include "device/BuildProfile.h"
#include "device/DeviceLink.h"
#include "device/TDataPackage.h"

#include <QtTest>

#include <functional>

using FrameBytes::hex;

class tst_frame : public QObject {
    Q_OBJECT
private slots:
    void builder_data();
    void builder();
    void lengthFollowsPayload();
    void senders_data();
    void senders();
    void clockPayload_data();
    void clockPayload();
};

void tst_frame::builder_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<quint32>("address");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("23 83 00 00 00 00 00 00 83")
        << 0x83 << 0u << QByteArray() << hex("23 83 00 00 00 00 00 00 83");
    QTest::newRow("23 83 00 03 00 00 00 00 80")
        << 0x83 << 0x30000u << QByteArray() << hex("23 83 00 03 00 00 00 00 80");
    QTest::newRow("23 85 .. 85") << 0x85 << 0u << QByteArray() << hex("23 85 00 00 00 00 00 00 85");
    QTest::newRow("23 82 write with 0x23 payload")
        << 0x82 << 0x1000u << hex("23 23 01") << hex("23 82 00 00 10 00 00 03 23 23 01 90");
    QTest::newRow("write settings 1, FF page: 83")
        << 0x82 << 0u << FrameBytes::page()
        << hex("23 82 00 00 00 00 01 00") + FrameBytes::page() + hex("83");
    QTest::newRow("write settings 2, FF page: 82")
        << 0x82 << 0x100u << FrameBytes::page()
        << hex("23 82 00 00 01 00 01 00") + FrameBytes::page() + hex("82");
}

void tst_frame::builder() {
    QFETCH(int, command);
    QFETCH(quint32, address);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, expected);

    PageBlock block{};
    std::copy(payload.begin(), payload.end(), block.begin());
    TDataPackage frame;
    frame.SetCommand(quint8(command));
    frame.SetDataLength(payload.size());
    frame.SetParameter(address);
    frame.SetData(block);
    frame.BuildFrame();
    QCOMPARE(frame.frame().toHex(' '), expected.toHex(' '));
}

void tst_frame::lengthFollowsPayload() {
    for (int n = 0; n <= 256; ++n) {
        TDataPackage frame;
        frame.SetDataLength(n);
        frame.BuildFrame();
        QCOMPARE(frame.FrameLength, n + 9);
    }
}

using Sender = std::function<void(DeviceLink&)>;
Q_DECLARE_METATYPE(Sender)

void tst_frame::senders_data() {
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<Sender>("send");
    QTest::addColumn<QByteArray>("expected");

    auto row = [](const char* name, bool legacy, Sender s, const char* bytes) {
        QTest::newRow(name) << legacy << s << hex(bytes);
    };
    row(
        "settings page 1", false, [](DeviceLink& l) { l.SettingsCommand.SendReadPage(1); },
        "23 83 00 00 00 00 00 00 83");
    row(
        "settings page 2", false, [](DeviceLink& l) { l.SettingsCommand.SendReadPage(2); },
        "23 83 00 00 01 00 00 00 82");
    row(
        "numbers page 1", false, [](DeviceLink& l) { l.NumberListCommand.SendReadPage(1); },
        "23 83 00 00 10 00 00 00 93");
    row(
        "numbers page 2", false, [](DeviceLink& l) { l.NumberListCommand.SendReadPage(2); },
        "23 83 00 00 11 00 00 00 92");
    row(
        "numbers page 375", false, [](DeviceLink& l) { l.NumberListCommand.SendReadPage(375); },
        "23 83 00 01 86 00 00 00 04");
    row(
        "history page 1", false, [](DeviceLink& l) { l.HistoryCommand.SendReadPage(1); },
        "23 83 00 03 00 00 00 00 80");
    row(
        "history page 500", false, [](DeviceLink& l) { l.HistoryCommand.SendReadPage(500); },
        "23 83 00 04 F3 00 00 00 74");
    row(
        "delete history", false, [](DeviceLink& l) { l.DeleteHistoryCommand.Send(); },
        "23 85 00 00 00 00 00 00 85");
    row(
        "checking mode", false, [](DeviceLink& l) { l.CheckingModeCommand.Send(); },
        "23 04 00 00 00 00 00 00 04");
    row(
        "login", false, [](DeviceLink& l) { l.PasswordCheck.Login(); },
        "23 83 00 00 00 00 00 00 83");
    row(
        "legacy numbers page 125", true,
        [](DeviceLink& l) { l.NumberListCommand.SendReadPage(125); }, "23 83 00 00 8C 00 00 00 0F");
    row(
        "legacy history page 1", true, [](DeviceLink& l) { l.HistoryCommand.SendReadPage(1); },
        "23 83 00 01 00 00 00 00 82");
    row(
        "legacy history page 500", true, [](DeviceLink& l) { l.HistoryCommand.SendReadPage(500); },
        "23 83 00 02 F3 00 00 00 72");
}

void tst_frame::senders() {
    QFETCH(bool, legacy);
    QFETCH(Sender, send);
    QFETCH(QByteArray, expected);

    const BuildProfile& profile = legacy ? BuildProfile::legacy() : BuildProfile::quillon();
    RecordingSeam seam(profile);
    RecordingWriter port;
    DeviceLink link(seam, port, profile);
    send(link);
    QCOMPARE(port.frames.size(), 1);
    QCOMPARE(port.frames[0].toHex(' '), expected.toHex(' '));
    QVERIFY(seam.receiveTimer().isOn());
}

void tst_frame::clockPayload_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("2015-06-30 12:34:56") << QDateTime(QDate(2015, 6, 30), QTime(12, 34, 56))
                                         << hex("23 03 00 00 00 00 00 06 DF 06 1E 0C 22 38 D4");
    QTest::newRow("2024-01-02 03:04:05") << QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))
                                         << hex("23 03 00 00 00 00 00 06 E8 01 02 03 04 05 EC");
}

void tst_frame::clockPayload() {
    QFETCH(QDateTime, now);
    QFETCH(QByteArray, expected);
    RecordingSeam seam(BuildProfile::quillon());
    RecordingWriter port;
    DeviceLink link(seam, port, BuildProfile::quillon());
    link.SyncTimeCommand.SendAt(now);
    QCOMPARE(port.frames.value(0).toHex(' '), expected.toHex(' '));
    QCOMPARE(seam.statuses.last(), QStringLiteral(u"发送同步时间命令"));
}

QTEST_GUILESS_MAIN(tst_frame)
#include "tst_frame.moc"
