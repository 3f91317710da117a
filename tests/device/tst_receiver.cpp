/*
 * Drives DeviceLink's receiver one byte at a time through Rig and checks what the recording seam
 * and writer saw: boxes, status texts, progress, grids, the receive timer and frames sent back. A
 * frame starts at 0x23; its eight-byte header holds the command, a four-byte address and a
 * two-byte payload length, followed by the payload and a checksum byte. Start and ReadNextPage or
 * WriteNextPage set which answer is awaited. The tests check that only that answer moves a
 * transfer on, that each wait ends by answer or tmr1Timer, and that login, time-outs and invalid
 * frames leave the receiver ready.
 */
#include "FrameBytes.h"
#include "RecordingSeam.h"
#include "RecordingWriter.h"
#include "device/BuildProfile.h"
#include "device/ConversionError.h"
#include "device/DeviceLink.h"

#include <QtTest>

#include <functional>

using FrameBytes::answer;
using FrameBytes::hex;

namespace {

struct Rig {
    // One profile sets up both the seam and the link, so their page counts and address ranges
    // agree.
    explicit Rig(const BuildProfile& profile = BuildProfile::quillon())
        : seam(profile), link(seam, port, profile) {}

    // Each byte goes to cm1ReceiveData on its own, as from a serial port, so frames split or
    // joined anywhere must be handled by the receiver's own state.
    void feed(const QByteArray& bytes) {
        for (char b : bytes)
            link.cm1ReceiveData(quint8(b));
    }

    // seam and port must stay declared before link: members are built in declaration order, and
    // link's constructor takes references to both.
    RecordingSeam seam;
    RecordingWriter port;
    DeviceLink link;
};

// Puts head over the first bytes of a default page. At settings address 0 these bytes are the
// unit's password field that login compares.
QByteArray settingsPage(const QByteArray& head) {
    QByteArray page = FrameBytes::page();
    page.replace(0, head.size(), head);
    return page;
}

// Every cell of the three tables, to see that none changed.
QStringList allCells(Rig& rig) {
    QStringList cells;
    // All three grids are covered, row 0 and column 0 included, so serials and any header cells
    // count too.
    for (StringGridModel* grid :
         {&rig.seam.settingsGrid(), &rig.seam.numberGrid(), &rig.seam.historyGrid()}) {
        for (int row = 0; row < grid->rows(); ++row) {
            for (int column = 0; column < grid->columns(); ++column)
                cells << grid->cell(column, row);
        }
    }
    return cells;
}

// The upper-case hex of the eight header bytes: start mark, command, address with the most
// significant byte first, then the payload length. For example, 23 83 00 00 01 00 00 00 asks to
// read address 0x100.
QString header(const QByteArray& frame) {
    return QString::fromLatin1(frame.left(8).toHex(' ')).toUpper();
}

} // namespace

using Action = std::function<void(Rig&)>;
// Registered so that lambdas preparing a Rig can travel through QTest data columns.
Q_DECLARE_METATYPE(Action)

class tst_receiver : public QObject {
    Q_OBJECT
private slots:
    void framing_data();
    void framing();
    void everyWaitEnds_data();
    void everyWaitEnds();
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
    void invalidAnswerEndsLogin_data();
    void invalidAnswerEndsLogin();
    void newOperationEndsLogin_data();
    void newOperationEndsLogin();
    void runningTransferKeepsLogin();
    void unaskedAnswerChangesNothing_data();
    void unaskedAnswerChangesNothing();
    void unaskedAnswerKeepsTheTimeout_data();
    void unaskedAnswerKeepsTheTimeout();
    void settingsReadProgressAndTexts();
    void numberListAcknowledgements_data();
    void numberListAcknowledgements();
    void acknowledgementCountsForItsPageOnly_data();
    void acknowledgementCountsForItsPageOnly();
    void numberListSaveConvertsEveryPageFirst_data();
    void numberListSaveConvertsEveryPageFirst();
};

void tst_receiver::framing_data() {
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("lastStatus");

    // Complete answers of commands 0x04 and 0x85 at address 0, each with length 1 and payload byte
    // 01; the last byte is the checksum.
    const QByteArray enter = hex("23 04 00 00 00 00 00 01 01 04");
    const QByteArray deleted = hex("23 85 00 00 00 00 00 01 01 85");
    // The length says three payload bytes, so the two 0x23 bytes are payload, not new starts.
    QTest::newRow("23 inside the payload is data")
        << answer(0x04, 0, hex("01 23 23")) << QStringList{"Enter"} << "Checking mode";
    // Header and checksum with length 0 make a whole frame, but without a payload byte the
    // checking mode is not confirmed and "Error" is shown.
    QTest::newRow("N = 0 completes at the ninth byte, confirms nothing")
        << hex("23 04 00 00 00 00 00 00 04") << QStringList{"Error"} << "Checking mode";
    // Two frames in one stream each get their own box, in arrival order.
    QTest::newRow("two frames back to back")
        << deleted + enter << QStringList{"Historical data deleted", "Enter"} << "Checking mode";
    // Bytes before the start mark are skipped; the last status is the delete answer's.
    QTest::newRow("garbage before the start mark")
        << hex("00 11 FF 85") + deleted << QStringList{"Historical data deleted"}
        << "Delete command";
    // A frame whose checksum byte does not match is dropped without a box, and the next frame is
    // still read whole.
    QTest::newRow("bad checksum is dropped, next frame still read")
        << hex("23 04 00 00 00 00 00 01 01 05") + enter << QStringList{"Enter"} << "Checking mode";
    // On its own, the bad checksum leaves "Invalid data" as the last status.
    QTest::newRow("bad checksum alone")
        << hex("23 04 00 00 00 00 00 01 01 05") << QStringList{} << "Invalid data";
    // Length bytes 01 01 give 257, over the 256 limit, so the frame is refused as soon as its
    // eighth byte is in.
    QTest::newRow("length over 256 is refused at the header")
        << hex("23 04 00 00 00 00 01 01") << QStringList{} << "Invalid data";
    // After the FF FF header is refused, the next frame is read at once rather than taken as
    // payload.
    QTest::newRow("oversize header, then a good frame")
        << hex("23 04 00 00 00 00 FF FF") + enter << QStringList{"Enter"} << "Checking mode";
    // A whole frame with an unknown command shows no box, only "Undefined data".
    QTest::newRow("unknown command")
        << answer(0x99, 0, hex("01")) << QStringList{} << "Undefined data";
    // The clock answer's message begins with its payload byte, 1 or 0.
    QTest::newRow("clock answer") << answer(0x03, 0, hex("01"))
                                  << QStringList{u"1同步时间返回正确"_qs}
                                  << "Receives the data synchronization command returns";
    QTest::newRow("clock refused")
        << answer(0x03, 0, hex("00")) << QStringList{u"0同步时间返回错误"_qs}
        << "Receives the data synchronization command returns";
    // A refused delete gets its own error box.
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
    // Both counters at zero: every stream here leaves the receiver hunting for a start mark, with
    // no half frame kept.
    QCOMPARE(rig.link.Receiver.ReceivedCount, 0);
    QCOMPARE(rig.link.Receiver.InFrame, quint8(0));
}

void readSettings(Rig& rig) {
    // Starts a two-page settings read and sends the request for page 1 at address 0.
    rig.link.SettingsCommand.Start(2);
    rig.link.SettingsCommand.ReadNextPage();
}

// Bytes that are not the awaited answer leave its time-out running, and so do
// the bytes of a frame not yet whole; the time-out then ends the wait and drops
// the half frame, so the next answer is read whole.
void tst_receiver::everyWaitEnds_data() {
    QTest::addColumn<Action>("start");
    QTest::addColumn<QByteArray>("fed");
    QTest::addColumn<bool>("waited"); // "Receive timeout" is shown

    // Starts no wait at all, for the row where only a half frame is fed.
    const Action nothing = [](Rig&) {};
    const Action read = readSettings;
    // Settings page 1 with a password field, fed whole or in parts.
    const QByteArray page1 = answer(0x83, 0, settingsPage("7095"));
    const QByteArray enter = hex("23 04 00 00 00 00 00 01 01 04");
    const QByteArray deleted = hex("23 85 00 00 00 00 00 01 01 85");
    // Noise with no 0x23 never starts a frame, so only the time-out ends the read's wait.
    QTest::newRow("noise without a start mark") << read << hex("00 11 FF 55 AA 0D 0A") << true;
    QTest::newRow("a start mark alone") << read << hex("23") << true;
    // A header alone, or 140 bytes of the frame, leave a half frame open.
    QTest::newRow("header only") << read << page1.left(8) << true;
    QTest::newRow("answer stops short") << read << page1.left(140) << true;
    // Stray whole frames are handled but are not the awaited page, so the read's time-out keeps
    // running.
    QTest::newRow("stray checking-mode answer") << read << enter << true;
    QTest::newRow("stray delete answer") << read << deleted << true;
    QTest::newRow("stray clock answer") << read << answer(0x03, 0, hex("01")) << true;
    QTest::newRow("unknown command") << read << answer(0x99, 0, hex("01")) << true;
    // A whole stray frame followed by half of the awaited one: the half must not survive the
    // time-out and spoil the next read.
    QTest::newRow("whole stray answer, then half the awaited one")
        << read << enter + page1.left(20) << true;
    // A write awaits an acknowledgement at address 0; one at 0x30000 is not it.
    QTest::newRow("ack at a history address") << Action([](Rig& r) {
        r.link.SettingsCommand.Start(2);
        r.link.SettingsCommand.WriteNextPage();
    }) << answer(0x82, 0x30000, hex("01")) << true;
    // A delete waits for its own answer, not for the checking-mode one.
    QTest::newRow("delete waits, checking-mode answer comes")
        << Action([](Rig& r) { r.link.DeleteHistoryCommand.Send(); }) << enter << true;
    QTest::newRow("checking mode waits, its answer stops short")
        << Action([](Rig& r) { r.link.CheckingModeCommand.Send(); }) << enter.left(6) << true;
    QTest::newRow("login waits, its answer stops short")
        << Action([](Rig& r) { r.link.PasswordCheck.Login(); }) << page1.left(9) << true;
    // With nothing awaited, a half frame still starts the timer, but its time-out shows no box.
    QTest::newRow("nothing waits, a frame stops short") << nothing << page1.left(30) << false;
}

void tst_receiver::everyWaitEnds() {
    QFETCH(Action, start);
    QFETCH(QByteArray, fed);
    QFETCH(bool, waited);
    Rig rig;
    start(rig);
    rig.feed(fed);
    // After the fed bytes the timer still runs, and no time-out has been shown early.
    QVERIFY(rig.seam.receiveTimer().isOn());
    QVERIFY(!rig.seam.messages.contains("Receive timeout"));

    rig.seam.messages.clear();
    // tmr1Timer stands for the timer firing: it ends the wait, stops the timer and drops any half
    // frame.
    rig.link.tmr1Timer();
    QCOMPARE(rig.seam.messages, waited ? QStringList{"Receive timeout"} : QStringList());
    QVERIFY(!rig.seam.receiveTimer().isOn());

    // A fresh read shows the receiver starts clean: page 1's answer is read whole and exactly one
    // request for page 2 at 0x100 goes out.
    readSettings(rig);
    rig.port.frames.clear();
    rig.feed(answer(0x83, 0, settingsPage("7095")));
    QCOMPARE(rig.port.frames.size(), 1);
    QCOMPARE(header(rig.port.frames[0]), QStringLiteral("23 83 00 00 01 00 00 00"));
}

void tst_receiver::routesByAddress_data() {
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<quint32>("address");
    QTest::addColumn<QString>("status");

    // Settings pages lie below 0x1000; an address with the top bit set is routed to them too.
    QTest::newRow("0x0FFF settings") << false << 0x0FFFu << "Reading basic setting";
    QTest::newRow("top bit set counts as settings")
        << false << 0x80000000u << "Reading basic setting";
    // The number list runs from 0x1000 through 0x2FFFF and history starts at 0x30000. The legacy
    // profile ends the list at 0xFFFF and starts history at 0x10000.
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
    // One full page at the given address, with no transfer started before it.
    rig.feed(answer(0x83, address, FrameBytes::page(0)));
    QVERIFY2(rig.seam.statuses.contains(status), qPrintable(rig.seam.statuses.join('|')));
    // No transfer was started, so there is no total to divide by and nothing follows.
    QVERIFY(rig.seam.progressLog.isEmpty() || status.startsWith("Reading basic"));
}

void tst_receiver::loginAnswerFillsNothing() {
    Rig rig;
    // Login sends the read of settings page 1 and marks LoginPending.
    rig.link.PasswordCheck.Login();
    rig.port.frames.clear();
    rig.feed(answer(0x83, 0, settingsPage("7095")));
    // The answer only confirms the password: the settings grid keeps its default text, no page 2
    // is asked for and LoginPending is cleared.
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

    // The typed password is read when the answer arrives, not when Login is called: "0000" at the
    // click and "7095" at the answer still match.
    QTest::newRow("box read when the answer arrives") << QByteArray("7095") << "0000"
                                                      << "7095"
                                                      << "Password confirmed!";
    // The unit's field 31 32 00 FF is kept as four bytes, filler included, so the typed "12" does
    // not match it.
    QTest::newRow("short password keeps its filler") << hex("31 32 00 FF") << "12"
                                                     << "12"
                                                     << "Password Error!";
    // Letters match without regard to case.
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
    // The status shown while the login answer is awaited.
    QCOMPARE(rig.seam.statusText(), QStringLiteral("Password verifing"));
    rig.seam.password = typedAtAnswer;
    rig.feed(answer(0x83, 0, settingsPage(unitField)));
    QCOMPARE(rig.seam.messages, QStringList{message});
    // DevicePassword holds four characters, whatever the typed length.
    QCOMPARE(rig.link.PasswordCheck.DevicePassword.size(), 4);
    // All 20 operation buttons follow the result: enabled on a match, disabled on a mismatch.
    QCOMPARE(rig.seam.operations, QVector<bool>(20, message == "Password confirmed!"));

    // A later mismatch locks the buttons again.
    rig.seam.password = QStringLiteral("none");
    // A second login with a wrong password, to see the buttons locked again.
    rig.link.PasswordCheck.Login();
    rig.feed(answer(0x83, 0, settingsPage(unitField)));
    QCOMPARE(rig.seam.operations, QVector<bool>(20, false));
    // The seam recorded the buttons in order from btn25 to btn11.
    QCOMPARE(rig.seam.operationNames.first(), QStringLiteral("btn25"));
    QCOMPARE(rig.seam.operationNames.last(), QStringLiteral("btn11"));
}

void tst_receiver::pageProgress_data() {
    QTest::addColumn<bool>("history");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("progress");

    // Page 187 of 375 gives 50, and page 374 already gives 100. For 500 history pages, page 3
    // still gives 0 and page 4 gives 1.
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
    // Start and NextPage go through the shared base; each read's ReadNextPage is called on its own
    // type.
    Tsend_rec_command& command = history ? static_cast<Tsend_rec_command&>(rig.link.HistoryCommand)
                                         : rig.link.NumberListCommand;
    command.Start(history ? 500 : 375);
    if (history)
        rig.link.HistoryCommand.ReadNextPage();
    else
        rig.link.NumberListCommand.ReadNextPage();
    command.NextPage = quint16(page + 1); // the sender has moved on past the page answered
    const quint32 base = history ? 0x30000 : 0x1000;
    // Page p of a read lies at its base plus (p − 1) × 0x100: number list page 187 at 0xCA00,
    // history page 4 at 0x30300.
    rig.feed(answer(0x83, base + quint32(page - 1) * 0x100, FrameBytes::page(0)));
    QVERIFY2(rig.seam.statuses.contains(status), qPrintable(rig.seam.statuses.join('|')));
    // Only the first recorded progress value counts; -1 stands for none recorded.
    QCOMPARE(rig.seam.progressLog.value(0, -1), progress);
}

void tst_receiver::answersOutsideATransfer_data() {
    QTest::addColumn<quint32>("address");
    QTest::addColumn<int>("payload");

    // Settings page 2 at 0x100, with no settings read started.
    QTest::newRow("settings page, nothing started") << 0x100u << 256;
    // 0x18700 = 0x1000 + 375 × 0x100 is page 376, past the 3000 rows of 375 pages. In the next
    // row, 0x4F400 is history page 501, past the 1000 rows of 500 pages.
    QTest::newRow("number list past row 3000") << 0x18700u << 256;
    QTest::newRow("history past row 1000") << 0x4F400u << 256;
    // Sixteen bytes are no page, and only this row sets "Invalid data".
    QTest::newRow("read answer short of a page") << 0x1000u << 16;
}

void tst_receiver::answersOutsideATransfer() {
    QFETCH(quint32, address);
    QFETCH(int, payload);
    Rig rig;
    // Both reads wait for their last page.
    rig.link.NumberListCommand.Start(375);
    rig.link.NumberListCommand.ReadNextPage();
    rig.link.HistoryCommand.Start(500);
    rig.link.HistoryCommand.ReadNextPage();
    rig.link.NumberListCommand.NextPage = 376;
    rig.link.HistoryCommand.NextPage = 501;
    rig.port.frames.clear();
    rig.feed(answer(0x83, address, QByteArray(payload, '1')));
    // Nothing is asked of the unit, no row is written, no finish repeats.
    QVERIFY(rig.port.frames.isEmpty());
    QVERIFY(rig.seam.messages.isEmpty());
    // The last row of each grid stays empty, so no answer was written as a row.
    QCOMPARE(rig.seam.numberGrid().cell(1, 3000), QString());
    QCOMPARE(rig.seam.historyGrid().cell(1, 1000), QString());
    if (payload < 256)
        QCOMPARE(rig.seam.statusText(), QStringLiteral("Invalid data"));
}

void tst_receiver::writeAcknowledgements_data() {
    QTest::addColumn<QByteArray>("ack");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("framesSent");

    // The ack of settings page 1 at address 0 sends page 2: 256 bytes at 0x100, with header 23 82
    // 00 00 01 00 01 00.
    QTest::newRow("settings page 1 written: page 2 follows")
        << hex("23 82 00 00 00 00 00 01 01 82") << QStringList{} << 1;
    // Payload 00 refuses the page: an error box, and nothing more is sent.
    QTest::newRow("settings refused")
        << answer(0x82, 0, hex("00")) << QStringList{"Basic setting error"} << 0;
    // An ack with no payload counts as a refusal.
    QTest::newRow("settings ack without payload confirms nothing")
        << answer(0x82, 0, QByteArray()) << QStringList{"Basic setting error"} << 0;
    // An ack at a history address belongs to no settings page: no box and nothing sent.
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
    // Only frames sent in reply to the ack are counted.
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
    // whileMessageOpen runs while a box is shown, so bytes fed here arrive in the middle of the
    // outer frame's handling. depth lets only the first box feed.
    rig.seam.whileMessageOpen = [&](const QString&) {
        if (depth++ > 0)
            return;
        // While the first box is open a whole frame and the start of another arrive.
        rig.feed(deleted + enter.left(5));
    };
    rig.feed(enter);
    // The outer frame's box comes first, and the inner whole frame, read while it is open, gets
    // its own.
    QCOMPARE(rig.seam.messages, (QStringList{"Enter", "Historical data deleted"}));
    // The outer answer's end drops the half frame; its rest is no frame on its own.
    rig.feed(enter.mid(5));
    QCOMPARE(rig.seam.messages.size(), 2);
    // A whole frame afterwards is read, so the receiver was hunting again.
    rig.feed(enter);
    QCOMPARE(rig.seam.messages.size(), 3);
}

void tst_receiver::receiveTimeoutEndsLogin() {
    Rig rig;
    // Login starts a wait that tmr1Timer then ends.
    rig.link.PasswordCheck.Login();
    rig.link.tmr1Timer();
    QCOMPARE(rig.seam.messages, QStringList{"Receive timeout"});
    // The time-out clears the status text, hides the progress bar and clears LoginPending.
    QCOMPARE(rig.seam.statusText(), QString());
    QVERIFY(!rig.seam.progressVisible());
    QCOMPARE(rig.link.PasswordCheck.LoginPending, quint8(0));
}

void tst_receiver::invalidAnswerEndsLogin_data() {
    QTest::addColumn<QByteArray>("invalid");

    QByteArray badChecksum = answer(0x83, 0, settingsPage("7095"));
    // Flipping the lowest bit of the last byte spoils the checksum.
    badChecksum[badChecksum.size() - 1] = char(badChecksum.back() ^ 1);
    QTest::newRow("bad checksum") << badChecksum;
    // Four payload bytes are short of a page.
    QTest::newRow("payload short of a page") << answer(0x83, 0, QByteArray("7095"));
    // Length 257 is refused at the header.
    QTest::newRow("length over 256") << hex("23 83 00 00 00 00 01 01");
}

void tst_receiver::invalidAnswerEndsLogin() {
    QFETCH(QByteArray, invalid);
    Rig rig;
    rig.link.PasswordCheck.Login();
    rig.feed(invalid);
    QCOMPARE(rig.seam.statusText(), QStringLiteral("Invalid data"));
    QCOMPARE(rig.link.PasswordCheck.LoginPending, quint8(0));
    // The timer stops too, so no later time-out box follows.
    QVERIFY(!rig.seam.receiveTimer().isOn());

    // The next "Read Settings" reads: page 1 is decoded and page 2 asked for.
    rig.link.SettingsCommand.Start(2);
    rig.link.SettingsCommand.ReadNextPage();
    rig.port.frames.clear();
    rig.feed(answer(0x83, 0, settingsPage("7095")));
    // No box, and the buttons stay disabled: the read's page 1 is taken as settings, not as a
    // login answer.
    QVERIFY(rig.seam.messages.isEmpty());
    QCOMPARE(rig.port.frames.size(), 1);
    QCOMPARE(header(rig.port.frames[0]), QStringLiteral("23 83 00 00 01 00 00 00"));
    QCOMPARE(rig.seam.operations, QVector<bool>(20, false));
}

void tst_receiver::newOperationEndsLogin_data() {
    QTest::addColumn<Action>("start");

    // Paged transfers of each kind, then each one-frame command.
    QTest::newRow("read settings") << Action([](Rig& r) {
        r.link.SettingsCommand.Start(2);
        r.link.SettingsCommand.ReadNextPage();
    });
    QTest::newRow("save settings") << Action([](Rig& r) {
        r.link.SettingsCommand.Start(2);
        r.link.SettingsCommand.WriteNextPage();
    });
    QTest::newRow("read number list") << Action([](Rig& r) {
        r.link.NumberListCommand.Start(375);
        r.link.NumberListCommand.ReadNextPage();
    });
    QTest::newRow("save number list") << Action([](Rig& r) {
        r.link.NumberListCommand.Start(375);
        r.link.NumberListCommand.WriteNextPage();
    });
    QTest::newRow("read history") << Action([](Rig& r) {
        r.link.HistoryCommand.Start(500);
        r.link.HistoryCommand.ReadNextPage();
    });
    QTest::newRow("delete history") << Action([](Rig& r) { r.link.DeleteHistoryCommand.Send(); });
    QTest::newRow("set the clock") << Action([](Rig& r) { r.link.SyncTimeCommand.Send(); });
    QTest::newRow("checking mode") << Action([](Rig& r) { r.link.CheckingModeCommand.Send(); });
}

void tst_receiver::newOperationEndsLogin() {
    QFETCH(Action, start);
    Rig rig;
    // Each operation started while a login waits must clear LoginPending.
    rig.link.PasswordCheck.Login();
    start(rig);
    QCOMPARE(rig.link.PasswordCheck.LoginPending, quint8(0));
    // A settings answer now is no login answer: no comparison, no box.
    rig.feed(answer(0x83, 0, settingsPage("7095")));
    QVERIFY(rig.seam.messages.isEmpty());
    QCOMPARE(rig.seam.operations, QVector<bool>(20, false));
}

void tst_receiver::runningTransferKeepsLogin() {
    Rig rig;
    rig.link.NumberListCommand.Start(375);
    rig.link.NumberListCommand.ReadNextPage();
    // Login during a running read marks the login without ending the read.
    rig.link.PasswordCheck.Login();
    // The read goes on to page 2; that is no new start.
    rig.feed(answer(0x83, 0x1000, FrameBytes::page(0)));
    // 23 83 00 00 11 00 00 00 asks for 0x1100, number list page 2, so the read goes on.
    QCOMPARE(header(rig.port.frames.last()), QStringLiteral("23 83 00 00 11 00 00 00"));
    QCOMPARE(rig.link.PasswordCheck.LoginPending, quint8(1));
    // The settings answer at address 0 is then taken as the login answer.
    rig.feed(answer(0x83, 0, settingsPage("7095")));
    QCOMPARE(rig.seam.messages, QStringList{"Password confirmed!"});
}

void tst_receiver::unaskedAnswerChangesNothing_data() {
    QTest::addColumn<Action>("before");
    QTest::addColumn<QByteArray>("frame");

    // A page of '1' bytes would leave visible texts in any grid it reached.
    const QByteArray page = FrameBytes::page('1');
    const QByteArray zeros = FrameBytes::page(0);
    // A record that the history's compaction keeps: number 12, stamped 2015-03-06.
    const QByteArray record = hex("0C 00 00 00 0F 03 06 08 05 03 01 02").leftJustified(256, '\0');
    // Flipping the lowest bit of the last byte spoils the checksum.
    QByteArray badChecksum = answer(0x83, 0, page);
    badChecksum[badChecksum.size() - 1] = char(badChecksum.back() ^ 1);
    const QByteArray written = hex("01");
    const auto readSettings = [](Rig& r) {
        r.link.SettingsCommand.Start(2);
        r.link.SettingsCommand.ReadNextPage();
    };
    const auto readNumbers = [](Rig& r) {
        r.link.NumberListCommand.Start(375);
        r.link.NumberListCommand.ReadNextPage();
    };
    const auto readHistory = [](Rig& r) {
        r.link.HistoryCommand.Start(500);
        r.link.HistoryCommand.ReadNextPage();
    };
    const auto saveSettings = [](Rig& r) {
        r.link.SettingsCommand.Start(2);
        r.link.SettingsCommand.WriteNextPage();
    };
    const auto saveNumbers = [](Rig& r) {
        r.link.NumberListCommand.Start(375);
        r.link.NumberListCommand.WriteNextPage();
    };

    QTest::newRow("settings page 2, nothing started")
        << Action([](Rig&) {}) << answer(0x83, 0x100, page);
    // A login answer after its time-out is no longer awaited.
    QTest::newRow("login answer after its time-out") << Action([](Rig& r) {
        r.link.PasswordCheck.Login();
        r.link.tmr1Timer();
    }) << answer(0x83, 0, page);
    // While a login waits, only settings page 1 is its answer; page 2 is unasked.
    QTest::newRow("settings page 2 while a login waits")
        << Action([](Rig& r) { r.link.PasswordCheck.Login(); }) << answer(0x83, 0x100, page);
    // Once both settings pages are read the read is over, so another page 1 is unasked.
    QTest::newRow("settings after a finished read") << Action([=](Rig& r) {
        readSettings(r);
        r.feed(answer(0x83, 0, page) + answer(0x83, 0x100, page));
    }) << answer(0x83, 0, page);
    // A time-out ends the read, and so does a bad checksum in the next row.
    QTest::newRow("settings read that timed out") << Action([=](Rig& r) {
        readSettings(r);
        r.link.tmr1Timer();
    }) << answer(0x83, 0, page);
    QTest::newRow("settings read stopped by a bad checksum") << Action([=](Rig& r) {
        readSettings(r);
        r.feed(badChecksum);
    }) << answer(0x83, 0, page);
    // readSettings ends the login and the zeros page is the read's own page 1. A second page 1 is
    // unasked, because page 2 is awaited.
    QTest::newRow("read's own page 1 after an abandoned login's answer") << Action([=](Rig& r) {
        r.link.PasswordCheck.Login();
        readSettings(r);
        r.feed(answer(0x83, 0, zeros));
    }) << answer(0x83, 0, page);
    // During a save only acknowledgements are awaited, not read answers.
    QTest::newRow("settings while settings are saved")
        << Action(saveSettings) << answer(0x83, 0, page);
    // With NextPage at 376, the answer for page 375 at 0x18600 ends the read.
    QTest::newRow("number list after a finished read") << Action([=](Rig& r) {
        readNumbers(r);
        r.link.NumberListCommand.NextPage = 376;
        r.feed(answer(0x83, 0x18600, page));
    }) << answer(0x83, 0x1000, page);
    // Page 1 arrives again while page 2 is awaited.
    QTest::newRow("number list page 1 again while page 2 waits") << Action([=](Rig& r) {
        readNumbers(r);
        r.feed(answer(0x83, 0x1000, zeros));
    }) << answer(0x83, 0x1000, page);
    // 0x1900 = 0x1000 + 9 × 0x100 is page 10 of the first read. After the second Start, page 1 is
    // awaited, so the old page is refused.
    QTest::newRow("earlier read's page 10 after a restart") << Action([=](Rig& r) {
        readNumbers(r);
        r.link.NumberListCommand.NextPage = 11; // page 10 is out
        readNumbers(r);
    }) << answer(0x83, 0x1900, page);
    // A short payload ends the read like a time-out.
    QTest::newRow("number list read stopped by a short payload") << Action([=](Rig& r) {
        readNumbers(r);
        r.feed(answer(0x83, 0x1000, QByteArray(16, '1')));
    }) << answer(0x83, 0x1000, page);
    QTest::newRow("number list while the list is saved")
        << Action(saveNumbers) << answer(0x83, 0x1000, page);
    // 0x4F300 is history page 500, the last, so the read is over before the record arrives.
    QTest::newRow("history after a finished read") << Action([=](Rig& r) {
        readHistory(r);
        r.link.HistoryCommand.NextPage = 501;
        r.feed(answer(0x83, 0x4F300, page));
    }) << answer(0x83, 0x30000, record);
    QTest::newRow("history read that timed out") << Action([=](Rig& r) {
        readHistory(r);
        r.link.tmr1Timer();
    }) << answer(0x83, 0x30000, record);
    // History page 2 arrives while page 1 is still awaited.
    QTest::newRow("history page 2 while page 1 waits")
        << Action(readHistory) << answer(0x83, 0x30100, record);
    // After a time-out, a refusal or the last page, and during a read, no acknowledgement is
    // awaited.
    QTest::newRow("settings ack after a time-out") << Action([=](Rig& r) {
        saveSettings(r);
        r.link.tmr1Timer();
    }) << answer(0x82, 0, written);
    QTest::newRow("settings ack after a refused one") << Action([=](Rig& r) {
        saveSettings(r);
        r.feed(answer(0x82, 0, hex("00")));
    }) << answer(0x82, 0, written);
    QTest::newRow("settings ack while settings are read")
        << Action(readSettings) << answer(0x82, 0, written);
    // Acks for pages 1 and 2 finish the two-page save, so a repeat of page 2's ack is unasked.
    QTest::newRow("settings ack after a finished save") << Action([=](Rig& r) {
        saveSettings(r);
        r.feed(answer(0x82, 0, written) + answer(0x82, 0x100, written));
    }) << answer(0x82, 0x100, written);
    QTest::newRow("number list ack after a time-out") << Action([=](Rig& r) {
        saveNumbers(r);
        r.link.tmr1Timer();
    }) << answer(0x82, 0x1000, written);
    QTest::newRow("number list ack after a bad checksum") << Action([=](Rig& r) {
        saveNumbers(r);
        // 23 82 00 00 10 00 00 01 01 93 is an ack of 0x1000 with a wrong checksum byte, after
        // which the save no longer waits.
        r.feed(hex("23 82 00 00 10 00 00 01 01 93"));
    }) << answer(0x82, 0x1000, written);
    QTest::newRow("number list ack while the list is read")
        << Action(readNumbers) << answer(0x82, 0x1000, written);
}

void tst_receiver::unaskedAnswerChangesNothing() {
    QFETCH(Action, before);
    QFETCH(QByteArray, frame);
    Rig rig;
    before(rig);
    // A typed, unsaved cell shows whether an unasked settings page would overwrite the grid.
    rig.seam.settingsGrid().setCell(1, 5, QStringLiteral("typed, not saved"));
    // Taken after before() so that only the fed frame's effects are compared; messages, frames and
    // progress are cleared for the same reason.
    const QStringList cells = allCells(rig);
    rig.port.frames.clear();
    rig.seam.messages.clear();
    rig.seam.progressLog.clear();
    rig.feed(frame);
    QCOMPARE(allCells(rig), cells);
    QVERIFY(rig.seam.messages.isEmpty());
    QVERIFY(rig.port.frames.isEmpty());
    QVERIFY(rig.seam.progressLog.isEmpty());
}

// An unasked answer leaves the time-out of the answer still awaited running, or
// a unit that then goes silent would never be noticed.
void tst_receiver::unaskedAnswerKeepsTheTimeout_data() {
    QTest::addColumn<Action>("before");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("timing");

    const QByteArray page = FrameBytes::page('1');
    // Where an answer is still awaited the timer keeps running; where nothing is awaited, the
    // unasked frame leaves it off.
    QTest::newRow("settings page 2 while page 1 waits") << Action([](Rig& r) {
        r.link.SettingsCommand.Start(2);
        r.link.SettingsCommand.ReadNextPage();
    }) << answer(0x83, 0x100, page) << true;
    QTest::newRow("settings page 2 while a login waits")
        << Action([](Rig& r) { r.link.PasswordCheck.Login(); }) << answer(0x83, 0x100, page)
        << true;
    // A settings answer at address 0 during a number read is a late login answer, not awaited now.
    QTest::newRow("late login answer while the number list is read") << Action([](Rig& r) {
        r.link.NumberListCommand.Start(375);
        r.link.NumberListCommand.ReadNextPage();
    }) << answer(0x83, 0, page) << true;
    QTest::newRow("number list ack while the list is read") << Action([](Rig& r) {
        r.link.NumberListCommand.Start(375);
        r.link.NumberListCommand.ReadNextPage();
    }) << answer(0x82, 0x1000, hex("01")) << true;
    QTest::newRow("settings ack while settings are read") << Action([](Rig& r) {
        r.link.SettingsCommand.Start(2);
        r.link.SettingsCommand.ReadNextPage();
    }) << answer(0x82, 0, hex("01")) << true;
    // With nothing started, a whole frame leaves the timer off, unlike the half frame in
    // everyWaitEnds.
    QTest::newRow("settings page 2, nothing started")
        << Action([](Rig&) {}) << answer(0x83, 0x100, page) << false;
    QTest::newRow("settings ack after a time-out") << Action([](Rig& r) {
        r.link.SettingsCommand.Start(2);
        r.link.SettingsCommand.WriteNextPage();
        r.link.tmr1Timer();
    }) << answer(0x82, 0, hex("01")) << false;
}

void tst_receiver::unaskedAnswerKeepsTheTimeout() {
    QFETCH(Action, before);
    QFETCH(QByteArray, frame);
    QFETCH(bool, timing);
    Rig rig;
    before(rig);
    rig.seam.messages.clear();
    rig.feed(frame);
    QCOMPARE(rig.seam.receiveTimer().isOn(), timing);
    QVERIFY(rig.seam.messages.isEmpty());
}

void tst_receiver::settingsReadProgressAndTexts() {
    Rig rig;
    rig.link.SettingsCommand.Start(2);
    rig.link.SettingsCommand.ReadNextPage();
    rig.seam.statuses.clear();
    // Page 1 of a two-page read: progress climbs to 50 and the bar stays shown.
    rig.feed(answer(0x83, 0, settingsPage("7095")));
    QCOMPARE(rig.seam.statuses, (QStringList{"Data communication", "Reading basic setting",
                                             "The first page", "Read settings"}));
    QCOMPARE(rig.seam.progressLog, (QVector<int>{25, 40, 50}));
    QVERIFY(rig.seam.progressVisible());

    rig.seam.statuses.clear();
    rig.seam.progressLog.clear();
    // Page 2 only has to be a full page. It ends the read at 100, hides the bar, clears the status
    // and shows the success box.
    rig.feed(answer(0x83, 0x100, FrameBytes::page()));
    QCOMPARE(rig.seam.statuses,
             (QStringList{"Data communication", "Reading basic setting", "The second page", ""}));
    QCOMPARE(rig.seam.progressLog, (QVector<int>{90, 100}));
    QVERIFY(!rig.seam.progressVisible());
    QCOMPARE(rig.seam.messages, QStringList{"Basic settings read to PC software success."});
}

void tst_receiver::numberListAcknowledgements_data() {
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<int>("page"); // the page the unit acknowledges
    QTest::addColumn<quint32>("address");
    QTest::addColumn<QByteArray>("ack");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("progress"); // -1: none
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("next"); // header of the next page, if one is sent

    const QByteArray written = hex("01");
    const QString none;
    // Page 1 acknowledged at 0x1000 sends page 2 to 0x1100, 256 bytes, with header 23 82 00 00 11
    // 00 01 00.
    QTest::newRow("page 1 written: page 2 follows")
        << false << 1 << 0x1000u << written << "Save number list:1/375" << 0 << none
        << "23 82 00 00 11 00 01 00";
    // 0xCA00 = 0x1000 + 186 × 0x100 is page 187; page 188 goes to 0xCB00, and progress is 50.
    QTest::newRow("page 187 written: page 188 follows")
        << false << 187 << 0xCA00u << written << "Save number list:187/375" << 50 << none
        << "23 82 00 00 CB 00 01 00";
    // The ack of page 375 at 0x18600 finishes the save: a success box and no frame.
    QTest::newRow("last page written: finish")
        << false << 375 << 0x18600u << written << "Save number list:375/375" << 100
        << "Authorized number list saved success" << none;
    // A refusal of page 5, or an ack of it without payload, shows progress 1 and an error box, and
    // nothing more is sent.
    QTest::newRow("refused") << false << 5 << 0x1400u << hex("00") << "Save number list:5/375" << 1
                             << "Number list data error" << none;
    QTest::newRow("without payload")
        << false << 5 << 0x1400u << QByteArray() << "Save number list:5/375" << 1
        << "Number list data error" << none;
    // 0x2FFFF lies in the number list range but starts no page, so nothing proceeds and no
    // progress is shown.
    QTest::newRow("0x2FFFF is number list, but no page of it")
        << false << 1 << 0x2FFFFu << written << "Save number list:1/375" << -1 << none << none;
    // 0x30000 lies outside the list: only "Undefined address" is shown.
    QTest::newRow("0x30000 is no list")
        << false << 1 << 0x30000u << written << "Undefined address" << -1 << none << none;
    QTest::newRow("legacy 0xFFFF is number list, but no page of it")
        << true << 1 << 0xFFFFu << written << "Save number list:1/125" << -1 << none << none;
    // The legacy list has 125 pages; the last is at 0x1000 + 124 × 0x100 = 0x8C00.
    QTest::newRow("legacy last page written: finish")
        << true << 125 << 0x8C00u << written << "Save number list:125/125" << 100
        << "Authorized number list saved success" << none;
    QTest::newRow("legacy 0x10000 is no list")
        << true << 1 << 0x10000u << written << "Undefined address" << -1 << none << none;
}

void tst_receiver::numberListAcknowledgements() {
    QFETCH(bool, legacy);
    QFETCH(int, page);
    QFETCH(quint32, address);
    QFETCH(QByteArray, ack);
    QFETCH(QString, status);
    QFETCH(int, progress);
    QFETCH(QString, message);
    QFETCH(QString, next);
    const BuildProfile& profile = legacy ? BuildProfile::legacy() : BuildProfile::quillon();
    Rig rig(profile);
    TtelephoneSend& numbers = rig.link.NumberListCommand;
    // Starts with the profile's page count, 375 or 125.
    numbers.Start(quint16(profile.numberPages));
    numbers.WriteNextPage();
    // NextPage is one past the acknowledged page, as after that page was written; the save
    // statuses show that page over the total.
    numbers.NextPage = quint16(page + 1);
    rig.port.frames.clear();
    rig.seam.statuses.clear();
    rig.seam.progressLog.clear();
    rig.feed(answer(0x82, address, ack));

    // Every acknowledgement posts these two texts before its own, and "Save list" follows only
    // when a next page is sent.
    QStringList statuses{"Data communication", "Save basic settings", status};
    if (!next.isEmpty())
        statuses << "Save list";
    QCOMPARE(rig.seam.statuses, statuses);
    QCOMPARE(rig.seam.progressLog.value(0, -1), progress);
    QCOMPARE(rig.seam.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(rig.port.frames.size(), next.isEmpty() ? 0 : 1);
    if (!next.isEmpty())
        QCOMPARE(header(rig.port.frames[0]), next);
}

// A save waits for the acknowledgement of the page it wrote last; one of
// another page, late from an earlier save, must not drive it on.
void tst_receiver::acknowledgementCountsForItsPageOnly_data() {
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<bool>("numbers"); // the number list is saved, else the settings
    QTest::addColumn<int>("page");     // the page written last
    QTest::addColumn<quint32>("address");
    QTest::addColumn<QByteArray>("ack");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("next"); // header of the next page, if one is sent

    const QByteArray written = hex("01");
    const QByteArray refused = hex("00");
    const QString none;
    // While page 1's ack is awaited, page 2's ack or refusal at 0x100 neither moves the save on
    // nor ends it.
    QTest::newRow("settings page 1 waits, page 2's late ack")
        << false << false << 1 << 0x100u << written << none << none;
    QTest::newRow("settings page 1 waits, page 2's late refusal")
        << false << false << 1 << 0x100u << refused << none << none;
    // With page 2 written, a late ack of page 1 at address 0 is ignored.
    QTest::newRow("settings page 2 waits, page 1's late ack")
        << false << false << 2 << 0u << written << none << none;
    // 0x80 lies inside page 1 but is not its start address.
    QTest::newRow("settings page 1 waits, an address inside it")
        << false << false << 1 << 0x80u << written << none << none;
    // Only the exact page drives the save: settings page 1's ack sends page 2 to 0x100.
    QTest::newRow("settings page 1 acknowledged")
        << false << false << 1 << 0u << written << none << "23 82 00 00 01 00 01 00";
    QTest::newRow("settings page 2 acknowledged")
        << false << false << 2 << 0x100u << written << "Basic setting saved success" << none;
    QTest::newRow("settings page 2 refused")
        << false << false << 2 << 0x100u << refused << "Basic setting error" << none;
    QTest::newRow("number list page 1 waits, page 2's late ack")
        << false << true << 1 << 0x1100u << written << none << none;
    QTest::newRow("number list page 2 waits, page 1's late ack")
        << false << true << 2 << 0x1000u << written << none << none;
    QTest::newRow("number list page 2 waits, page 1's late refusal")
        << false << true << 2 << 0x1000u << refused << none << none;
    // With page 375 written at 0x18600, the ack of page 374 at 0x18500 is ignored.
    QTest::newRow("number list last page waits, the one before's ack")
        << false << true << 375 << 0x18500u << written << none << none;
    QTest::newRow("number list page 2 acknowledged")
        << false << true << 2 << 0x1100u << written << none << "23 82 00 00 12 00 01 00";
    QTest::newRow("number list last page acknowledged")
        << false << true << 375 << 0x18600u << written << "Authorized number list saved success"
        << none;
    // In the legacy profile, page 124 at 0x8B00 is ignored while page 125 at 0x8C00 is awaited.
    QTest::newRow("legacy last page waits, the one before's ack")
        << true << true << 125 << 0x8B00u << written << none << none;
    QTest::newRow("legacy last page acknowledged")
        << true << true << 125 << 0x8C00u << written << "Authorized number list saved success"
        << none;
}

void tst_receiver::acknowledgementCountsForItsPageOnly() {
    QFETCH(bool, legacy);
    QFETCH(bool, numbers);
    QFETCH(int, page);
    QFETCH(quint32, address);
    QFETCH(QByteArray, ack);
    QFETCH(QString, message);
    QFETCH(QString, next);
    const BuildProfile& profile = legacy ? BuildProfile::legacy() : BuildProfile::quillon();
    Rig rig(profile);
    // Start and NextPage go through the shared base; WriteNextPage is called on the concrete
    // command.
    Tsend_rec_command& command = numbers
                                     ? static_cast<Tsend_rec_command&>(rig.link.NumberListCommand)
                                     : rig.link.SettingsCommand;
    // Settings always have two pages; the number list takes the profile's count.
    command.Start(quint16(numbers ? profile.numberPages : 2));
    if (numbers)
        rig.link.NumberListCommand.WriteNextPage();
    else
        rig.link.SettingsCommand.WriteNextPage();
    command.NextPage = quint16(page + 1);
    rig.port.frames.clear();
    rig.feed(answer(0x82, address, ack));

    QCOMPARE(rig.seam.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(rig.port.frames.size(), next.isEmpty() ? 0 : 1);
    if (!next.isEmpty())
        QCOMPARE(header(rig.port.frames[0]), next);
    if (!message.isEmpty() || !next.isEmpty())
        return;
    // Still waiting for its own page: the time-out runs, and that page's
    // acknowledgement, when it comes, drives the save on.
    QVERIFY(rig.seam.receiveTimer().isOn());
    // Worked example: settings page 2 is at 0x100, number list page 2 at 0x1100.
    const quint32 own = (numbers ? 0x1000u : 0u) + quint32(page - 1) * 0x100;
    rig.feed(answer(0x82, own, hex("01")));
    // Exactly one effect follows: either the next page's frame or, after the last page, a box.
    QCOMPARE(rig.port.frames.size() + rig.seam.messages.size(), 1);
}

void tst_receiver::numberListSaveConvertsEveryPageFirst_data() {
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // Row 3000 is on page 375, the last, yet the error must come before page 1 is sent.
    QTest::newRow("start date on the last page") << false << 3000 << 2 << "20ab/03/06"
                                                 << "'ab' is not a valid integer value";
    // Row 9 is the first row of page 2.
    QTest::newRow("start time on page 2") << false << 9 << 3 << "8:xx"
                                          << "'xx' is not a valid integer value";
    // Legacy row 1000 is on page 125.
    QTest::newRow("legacy end date on the last page") << true << 1000 << 4 << "2016/1x/31"
                                                      << "'1x' is not a valid integer value";
}

void tst_receiver::numberListSaveConvertsEveryPageFirst() {
    QFETCH(bool, legacy);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const BuildProfile& profile = legacy ? BuildProfile::legacy() : BuildProfile::quillon();
    Rig rig(profile);
    TtelephoneSend& numbers = rig.link.NumberListCommand;
    // Column 2 is the start date, 3 the start time and 4 the end date.
    rig.seam.numberGrid().setCell(column, row, text);
    numbers.Start(quint16(profile.numberPages));
    try {
        numbers.WriteNextPage();
        QFAIL("no conversion error");
    } catch (const ConversionError& error) {
        QCOMPARE(error.message(), message);
    }
    // No frame, NextPage still 1 and no timer: the save never began.
    QVERIFY(rig.port.frames.isEmpty());
    QCOMPARE(numbers.NextPage, quint16(1));
    QVERIFY(!rig.seam.receiveTimer().isOn());

    // Once every cell converts, the save begins with page 1 as ever.
    rig.seam.numberGrid().setCell(column, row, QString());
    // With the cell cleared, the same call now sends page 1.
    numbers.WriteNextPage();
    QCOMPARE(rig.port.frames.size(), 1);
    // Page 1 goes to 0x1000 with 256 bytes.
    QCOMPARE(header(rig.port.frames[0]), QStringLiteral("23 82 00 00 10 00 01 00"));
}

QTEST_GUILESS_MAIN(tst_receiver)
#include "tst_receiver.moc"
