#include "FrameBytes.h"
#include "RecordingSeam.h"
#include "SimulatedUnit.h"
#include "device/AnsiCodePage.h"
#include "device/BuildProfile.h"
#include "device/ConversionError.h"
#include "device/DeviceLink.h"
#include "device/SerialLine.h"
#include "device/TRecData.h"

#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using FrameBytes::hex;

namespace {

constexpr int kTransferMs = 60000;

// The device link on the real serial line, talking to the simulated unit.
struct LineRig {
    explicit LineRig(const BuildProfile& p, QStringList options = {"--sample"})
        : profile(p), unit(p.numberPages == 125 ? options << "--legacy" : options), seam(p),
          link(seam, line, p) {
        line.setReceiveData([this](quint8 byte) { link.cm1ReceiveData(byte); });
        line.setBytesDue([this] { return link.Receiver.bytesStillDue(); });
        if (unit.isReady())
            line.OpenPort(unit.port());
    }

    QByteArray memory(quint32 address, int length) {
        line.ClosePort();
        unit.stop();
        QFile file(unit.memoryFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        file.seek(address);
        return file.read(length);
    }

    bool waitForMessage(int count = 1, int timeoutMs = kTransferMs) {
        QDeadlineTimer deadline(timeoutMs);
        while (seam.messages.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return seam.messages.size() >= count;
    }

    const BuildProfile& profile;
    SimulatedUnit unit;
    RecordingSeam seam;
    SerialLine line;
    DeviceLink link;
};

const BuildProfile& profileFor(bool legacy) {
    return legacy ? BuildProfile::legacy() : BuildProfile::quillon();
}

} // namespace

class tst_transfers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void login_data();
    void login();
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void numberListReadAndSave_data();
    void numberListReadAndSave();
    void numberListSaveThatFailsToConvertWritesNothing_data();
    void numberListSaveThatFailsToConvertWritesNothing();
    void historyReadCompactsThenDelete_data();
    void historyReadCompactsThenDelete();
    void faults_data();
    void faults();
    void invalidDataStopsTransfer();
    void lateAcknowledgementDrivesNoRetriedSave_data();
    void lateAcknowledgementDrivesNoRetriedSave();
    void bytesKeepOrderThroughNestedLoop_data();
    void bytesKeepOrderThroughNestedLoop();
    void vanishedUnitIsWatchedNoMore_data();
    void vanishedUnitIsWatchedNoMore();
    void pacedAnswersWakeTheLineRarely();
    void timedReadsKeepEveryByte_data();
    void timedReadsKeepEveryByte();
    void blocksThePortCannotTakeAtOnceArriveWholeInOrder();
};

void tst_transfers::initTestCase() {
    AnsiCodePage::select(QStringLiteral("GBK"));
    SimulatedUnit probe;
    QVERIFY2(probe.isReady(), "the simulated unit did not start");
}

void tst_transfers::login_data() {
    QTest::addColumn<QString>("unitPassword");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("unlocked");
    QTest::newRow("match") << "7095"
                           << "7095"
                           << "Password confirmed!" << true;
    QTest::newRow("mismatch") << "7095"
                              << "7096"
                              << "Password Error!" << false;
    QTest::newRow("letters in any case") << "AbCd"
                                         << "aBcD"
                                         << "Password confirmed!" << true;
}

void tst_transfers::login() {
    QFETCH(QString, unitPassword);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, unlocked);
    LineRig rig(BuildProfile::quillon());
    if (unitPassword != "7095") {
        rig.seam.settingsGrid().setCell(1, 1, unitPassword);
        rig.link.SettingsCommand.Start(2);
        rig.link.SettingsCommand.WriteNextPage();
        QVERIFY(rig.waitForMessage());
        QCOMPARE(rig.seam.messages.takeFirst(), QStringLiteral("Basic setting saved success"));
    }
    rig.seam.password = typed;
    rig.link.PasswordCheck.Login();
    QVERIFY(rig.waitForMessage());
    QCOMPARE(rig.seam.messages, QStringList{message});
    QCOMPARE(rig.seam.operations, QVector<bool>(20, unlocked));
    QCOMPARE(rig.link.PasswordCheck.LoginPending, quint8(0));
}

void tst_transfers::settingsRoundTrip_data() {
    QTest::addColumn<bool>("legacy");
    QTest::newRow("current") << false;
    QTest::newRow("legacy") << true;
}

void tst_transfers::settingsRoundTrip() {
    QFETCH(bool, legacy);
    LineRig rig(profileFor(legacy));
    StringGridModel& grid = rig.seam.settingsGrid();
    rig.link.SettingsCommand.Start(2);
    rig.link.SettingsCommand.ReadNextPage();
    QVERIFY(rig.waitForMessage());
    QCOMPARE(rig.seam.messages, QStringList{"Basic settings read to PC software success."});
    QCOMPARE(grid.cell(1, 1), QStringLiteral("7095"));

    grid.setCell(1, 13, QStringLiteral("Relay ON"));
    grid.setCell(1, 19, QStringLiteral("65536"));
    grid.setCell(1, 21, QStringLiteral(u"a中文name"));
    grid.setCell(1, 22, QStringLiteral("secret"));
    rig.link.SettingsCommand.Start(2);
    rig.link.SettingsCommand.WriteNextPage();
    QVERIFY(rig.waitForMessage(2));
    QCOMPARE(rig.seam.messages.last(), QStringLiteral("Basic setting saved success"));

    grid.setCell(1, 21, QString());
    rig.link.SettingsCommand.Start(2);
    rig.link.SettingsCommand.ReadNextPage();
    QVERIFY(rig.waitForMessage(3));
    QCOMPARE(grid.cell(1, 19), QStringLiteral("0"));
    QCOMPARE(grid.cell(1, 21), QStringLiteral(u"a中文name"));
    QCOMPARE(grid.cell(1, 22), QStringLiteral("secret"));

    const QByteArray unit = rig.memory(0, 0x200);
    QCOMPARE(unit.mid(118, 10).toHex(' '), hex("52 65 6C 61 79 20 4F 4E 00 FF").toHex(' '));
    QCOMPARE(unit.mid(236, 2).toHex(' '), hex("00 00").toHex(' '));
    if (legacy) {
        QCOMPARE(unit.mid(254, 2).toHex(' '), hex("FF FF").toHex(' '));
        QCOMPARE(unit.mid(0x100, 17).toHex(' '),
                 hex("61 D6 D0 CE C4 6E 61 6D 65 FF FF FF FF FF FF FF FF").toHex(' '));
        QCOMPARE(unit.mid(0x111, 7).toHex(' '), hex("73 65 63 72 65 74 FF").toHex(' '));
    } else {
        QCOMPARE(unit.mid(254, 2).toHex(' '), hex("61 D6").toHex(' '));
        QCOMPARE(unit.mid(0x100, 8).toHex(' '), hex("D0 CE C4 6E 61 6D 65 FF").toHex(' '));
        QCOMPARE(unit.mid(0x10E, 7).toHex(' '), hex("73 65 63 72 65 74 FF").toHex(' '));
    }
}

void tst_transfers::numberListReadAndSave_data() {
    settingsRoundTrip_data();
}

void tst_transfers::numberListReadAndSave() {
    QFETCH(bool, legacy);
    LineRig rig(profileFor(legacy));
    StringGridModel& grid = rig.seam.numberGrid();
    const int pages = rig.profile.numberPages;
    rig.link.NumberListCommand.Start(quint16(pages));
    rig.link.NumberListCommand.ReadNextPage();
    QVERIFY(rig.waitForMessage());
    QCOMPARE(rig.seam.messages, QStringList{"Authorized number list read to PC software success."});
    const QString last = QStringLiteral("Reading number list:%1/%1").arg(pages);
    QVERIFY(rig.seam.statuses.contains(last));
    QVERIFY(rig.unit.stats().contains(QStringLiteral("reads=%1").arg(pages)));

    const int row = rig.profile.numberEntries; // the very last entry
    const QStringList cells = {"+4930555778", "2015/03/06", "08:05", "2016/12/31",
                               "23:59",       "no",         "no"};
    for (int c = 0; c < cells.size(); ++c)
        grid.setCell(c + 1, row, cells[c]);
    grid.setCell(7, 1, QStringLiteral("yes"));
    rig.link.NumberListCommand.Start(quint16(pages));
    QVERIFY(rig.link.NumberListCommand.ValidateBeforeSave());
    rig.link.NumberListCommand.WriteNextPage();
    QVERIFY(rig.waitForMessage(2));
    QCOMPARE(rig.seam.messages.last(), QStringLiteral("Authorized number list saved success"));
    QVERIFY(rig.unit.stats().contains(QStringLiteral("writes=%1").arg(pages)));

    const QByteArray list = rig.memory(0x1000, pages * 256);
    QCOMPARE(list.left(32).toHex(' '), QByteArray(32, char(0xFF)).toHex(' '));
    QCOMPARE(list.mid((row - 1) * 32, 32).toHex(' '),
             hex("2B 34 39 33 30 35 35 35 37 37 38 00 00 00 00 00 00 00 00 00 00 00"
                 " 03 06 08 05 0C 1F 17 3B 0F 10")
                 .toHex(' '));
}

void tst_transfers::numberListSaveThatFailsToConvertWritesNothing_data() {
    settingsRoundTrip_data();
}

void tst_transfers::numberListSaveThatFailsToConvertWritesNothing() {
    QFETCH(bool, legacy);
    const BuildProfile& profile = profileFor(legacy);
    QByteArray sample;
    {
        LineRig untouched(profile);
        sample = untouched.memory(0x1000, profile.numberPages * 256);
    }
    LineRig rig(profile);
    // Every row is empty but the last, whose start date cannot convert: a
    // save that went ahead would empty the list page by page.
    rig.seam.numberGrid().setCell(2, profile.numberEntries, QStringLiteral("20ab/03/06"));
    rig.link.NumberListCommand.Start(quint16(profile.numberPages));
    QVERIFY_THROWS_EXCEPTION(ConversionError, rig.link.NumberListCommand.WriteNextPage());

    // The unit answers in order: once this read is done, anything sent before it was handled.
    rig.link.SettingsCommand.Start(2);
    rig.link.SettingsCommand.ReadNextPage();
    QVERIFY(rig.waitForMessage());
    QCOMPARE(rig.seam.messages, QStringList{"Basic settings read to PC software success."});
    QVERIFY(rig.unit.stats().contains(QStringLiteral("writes=0 ")));
    const QByteArray list = rig.memory(0x1000, profile.numberPages * 256);
    QCOMPARE(list.size(), profile.numberPages * 256);
    QVERIFY(list == sample);
}

void tst_transfers::historyReadCompactsThenDelete_data() {
    settingsRoundTrip_data();
}

void tst_transfers::historyReadCompactsThenDelete() {
    QFETCH(bool, legacy);
    LineRig rig(profileFor(legacy));
    StringGridModel& grid = rig.seam.historyGrid();
    THistoryInf& history = rig.link.HistoryCommand;
    const QString lastPage = QStringLiteral("Reading historical data:500/500");
    history.Start(500);
    history.ReadNextPage();
    QTRY_VERIFY_WITH_TIMEOUT(rig.seam.statuses.contains(lastPage), kTransferMs);
    QVERIFY(rig.seam.messages.isEmpty());
    int kept = 0;
    while (kept < 1000 && !grid.cell(1, kept + 1).isEmpty())
        ++kept;
    // The sample's numbered records below 2080, in page order.
    QStringList numbers;
    for (int row = 1; row <= kept; ++row)
        numbers << grid.cell(1, row);
    QCOMPARE(numbers.join(','), QStringLiteral("1,2,3,4,5,6,7,8,9,10,12,13,14,15,1000"));
    for (int row = 1; row <= kept; ++row)
        QVERIFY(grid.cell(2, row).left(4).toInt() < 2080);
    for (int row = kept + 1; row <= 1000; ++row)
        QVERIFY(grid.cell(1, row).isEmpty() && grid.cell(7, row).isEmpty());
    QCOMPARE(grid.cell(0, 1000), QStringLiteral("1000"));

    rig.link.DeleteHistoryCommand.Send();
    QVERIFY(rig.waitForMessage());
    QCOMPARE(rig.seam.messages, QStringList{"Historical data deleted"});
    rig.seam.statuses.clear();
    history.Start(500);
    history.ReadNextPage();
    QTRY_VERIFY_WITH_TIMEOUT(rig.seam.statuses.contains(lastPage), kTransferMs);
    QVERIFY(grid.cell(1, 1).isEmpty());
}

void tst_transfers::faults_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no answer") << "silent" << QStringList{"Receive timeout"};
    QTest::newRow("refused write") << "refuse" << QStringList{"Basic setting error"};
    QTest::newRow("answer in small chunks")
        << "chunks" << QStringList{"Basic setting saved success"};
    QTest::newRow("bytes before the start mark")
        << "garbage" << QStringList{"Basic setting saved success"};
    QTest::newRow("answer stops short") << "short" << QStringList{"Receive timeout"};
}

void tst_transfers::faults() {
    QFETCH(QString, fault);
    QFETCH(QStringList, messages);
    LineRig rig(BuildProfile::quillon());
    QVERIFY(rig.unit.command("fault " + fault + " 1"));
    rig.link.SettingsCommand.Start(2);
    rig.link.SettingsCommand.WriteNextPage();
    QVERIFY(rig.waitForMessage(1, 10000));
    QCOMPARE(rig.seam.messages, messages);

    // Whatever went wrong, the next save goes through.
    rig.seam.messages.clear();
    rig.link.SettingsCommand.Start(2);
    rig.link.SettingsCommand.WriteNextPage();
    QVERIFY(rig.waitForMessage(1, 10000));
    QCOMPARE(rig.seam.messages, QStringList{"Basic setting saved success"});
}

void tst_transfers::invalidDataStopsTransfer() {
    LineRig rig(BuildProfile::quillon());
    QVERIFY(rig.unit.command("fault checksum 4"));
    rig.link.NumberListCommand.Start(375);
    rig.link.NumberListCommand.ReadNextPage();
    QTRY_COMPARE_WITH_TIMEOUT(rig.seam.statusText(), QStringLiteral("Invalid data"), 10000);
    QTest::qWait(300);
    QCOMPARE(rig.link.NumberListCommand.NextPage, quint16(6));
    QVERIFY(rig.unit.stats().contains("reads=5 "));
    QVERIFY(rig.seam.messages.isEmpty());
}

// The unit holds page 2's acknowledgement back past the time-out and sends it
// just ahead of the retried save's page 1 acknowledgement; it then refuses the
// retry's last page. That refusal must reach the user.
void tst_transfers::lateAcknowledgementDrivesNoRetriedSave_data() {
    QTest::addColumn<bool>("numbers");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("settings") << false << "Basic setting error";
    QTest::newRow("number list") << true << "Number list data error";
}

void tst_transfers::lateAcknowledgementDrivesNoRetriedSave() {
    QFETCH(bool, numbers);
    QFETCH(QString, refusal);
    LineRig rig(BuildProfile::quillon());
    const int pages = numbers ? rig.profile.numberPages : 2;
    const auto save = [&] {
        if (numbers) {
            rig.link.NumberListCommand.Start(quint16(pages));
            rig.link.NumberListCommand.WriteNextPage();
        } else {
            rig.link.SettingsCommand.Start(quint16(pages));
            rig.link.SettingsCommand.WriteNextPage();
        }
    };
    QVERIFY(rig.unit.command("fault late 1"));
    save();
    QVERIFY(rig.waitForMessage(1, 10000));
    QCOMPARE(rig.seam.messages, QStringList{"Receive timeout"});

    QVERIFY(rig.unit.command("fault refuse " + QString::number(pages - 1)));
    save();
    QVERIFY(rig.waitForMessage(2));
    QTest::qWait(200);
    QCOMPARE(rig.seam.messages, (QStringList{"Receive timeout", refusal}));
}

void tst_transfers::bytesKeepOrderThroughNestedLoop_data() {
    QTest::addColumn<QStringList>("unitOptions");
    QTest::newRow("answer at once") << QStringList{"--sample"};
    QTest::newRow("answer at the line rate") << QStringList{"--sample", "--line-rate"};
}

void tst_transfers::bytesKeepOrderThroughNestedLoop() {
    QFETCH(QStringList, unitOptions);
    SimulatedUnit unit(unitOptions);
    SerialLine line;
    TRecData receiver;
    line.setBytesDue([&] { return receiver.bytesStillDue(); });
    line.OpenPort(unit.port());
    QByteArray seen;
    int seenInsideBox = 0;
    bool boxOpen = false;
    line.setReceiveData([&](quint8 b) {
        seen.append(char(b));
        receiver.Take(b);
        seenInsideBox += boxOpen;
        if (seen.size() == 1) {
            // A modal box spins its own loop while the answer keeps arriving.
            boxOpen = true;
            QEventLoop box;
            QTimer::singleShot(300, &box, &QEventLoop::quit);
            box.exec();
            boxOpen = false;
        }
    });
    line.WriteBytes(hex("23 83 00 00 00 00 00 00 83"));
    QTRY_COMPARE(seen.size(), 265);
    QCOMPARE(seen.left(8).toHex(' '), hex("23 83 00 00 00 00 01 00").toHex(' '));
    quint8 x = 0;
    for (int i = 1; i < 264; ++i)
        x ^= quint8(seen[i]);
    QCOMPARE(quint8(seen[264]), x);
    QVERIFY(seenInsideBox > 200);
}

void tst_transfers::vanishedUnitIsWatchedNoMore_data() {
    QTest::addColumn<QString>("moment");
    QTest::newRow("idle") << "idle";
    QTest::newRow("while a request waits for its answer") << "waiting";
    QTest::newRow("in the middle of an answer") << "answering";
}

void tst_transfers::vanishedUnitIsWatchedNoMore() {
    QFETCH(QString, moment);
    LineRig rig(BuildProfile::quillon(), {"--sample", "--line-rate"});
    QVERIFY(rig.line.isWatching());
    if (moment == "waiting")
        QVERIFY(rig.unit.command("fault silent 2"));
    if (moment != "idle") {
        rig.link.NumberListCommand.Start(375);
        rig.link.NumberListCommand.ReadNextPage();
    }
    if (moment == "waiting")
        QTRY_VERIFY(rig.seam.statuses.contains("Reading number list:2/375"));
    if (moment == "answering")
        QTRY_VERIFY(rig.link.Receiver.InFrame == 1 && rig.link.Receiver.ReceivedCount > 8);
    rig.unit.kill();
    QTRY_VERIFY(!rig.line.isWatching());

    if (moment == "idle") {
        rig.link.SettingsCommand.Start(2);
        rig.link.SettingsCommand.ReadNextPage();
    }
    // The hang-up tells nobody; the wait ends by its time-out all the same.
    QVERIFY(rig.waitForMessage(1, 10000));
    QCOMPARE(rig.seam.messages, QStringList{"Receive timeout"});
    QCOMPARE(rig.link.Receiver.InFrame, quint8(0));
    QVERIFY(!rig.line.isWatching());

    SimulatedUnit next;
    rig.line.ClosePort();
    rig.line.OpenPort(next.port());
    QVERIFY(rig.line.isWatching());
    int received = 0;
    rig.line.setReceiveData([&](quint8) { ++received; });
    rig.line.WriteBytes(hex("23 83 00 00 00 00 00 00 83"));
    QTRY_COMPARE(received, 265);
}

void tst_transfers::pacedAnswersWakeTheLineRarely() {
    LineRig rig(BuildProfile::quillon(), {"--sample", "--line-rate"});
    const quint64 before = rig.line.wakeUps();
    rig.link.SettingsCommand.Start(2);
    rig.link.SettingsCommand.ReadNextPage();
    QVERIFY(rig.waitForMessage());
    QCOMPARE(rig.seam.messages, QStringList{"Basic settings read to PC software success."});
    // The unit paces its two 265-byte answers in bursts of 8 bytes: woken
    // for each, the line would wake 68 times.
    QVERIFY2(rig.line.wakeUps() - before <= 24,
             qPrintable(QString::number(rig.line.wakeUps() - before)));
}

void tst_transfers::timedReadsKeepEveryByte_data() {
    QTest::addColumn<QStringList>("unitOptions");
    QTest::addColumn<int>("busyMs");
    // Chunks come slower than the line: fewer bytes than due are there. A
    // busy handler makes the due read late: the next answer is there too.
    QTest::newRow("at the line rate") << QStringList{"--sample", "--line-rate"} << 0;
    QTest::newRow("in chunks slower than the line") << QStringList{"--sample", "--chunks"} << 0;
    QTest::newRow("while the handler is busy") << QStringList{"--sample", "--line-rate"} << 40;
}

void tst_transfers::timedReadsKeepEveryByte() {
    QFETCH(QStringList, unitOptions);
    QFETCH(int, busyMs);
    SimulatedUnit unit(unitOptions);
    SerialLine line;
    TRecData receiver;
    line.setBytesDue([&] { return receiver.bytesStillDue(); });
    line.OpenPort(unit.port());
    QByteArray seen;
    line.setReceiveData([&](quint8 b) {
        seen.append(char(b));
        receiver.Take(b);
        if (seen.size() == 1)
            QThread::msleep(busyMs);
    });
    // Settings pages 1 and 2 asked for at once: two answers back to back.
    line.WriteBytes(hex("23 83 00 00 00 00 00 00 83 23 83 00 00 01 00 00 00 82"));
    QTRY_COMPARE(seen.size(), 530);
    QCOMPARE(seen.left(8).toHex(' '), hex("23 83 00 00 00 00 01 00").toHex(' '));
    QCOMPARE(seen.mid(265, 8).toHex(' '), hex("23 83 00 00 01 00 01 00").toHex(' '));
    for (const int start : {0, 265}) {
        quint8 x = 0;
        for (int i = start + 1; i < start + 264; ++i)
            x ^= quint8(seen[i]);
        QCOMPARE(quint8(seen[start + 264]), x);
    }
    QTest::qWait(50);
    QCOMPARE(seen.size(), 530);
    QVERIFY(line.isWatching() && !line.hasReadDue());
}

// The far end of a pseudo-terminal that does not read at first: the port's
// buffer fills in the middle of a block, and the rest must follow it, before
// the next block.
void tst_transfers::blocksThePortCannotTakeAtOnceArriveWholeInOrder() {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
    SerialLine line;
    line.OpenPort(QString::fromLocal8Bit(ptsname(master)));
    QByteArray sent;
    for (int block = 0; block < 400; ++block) {
        QByteArray bytes(265, char(block));
        bytes[0] = char(block >> 8);
        QVERIFY(line.WriteBytes(bytes));
        sent += bytes;
    }
    QByteArray arrived;
    QDeadlineTimer deadline(10000);
    while (arrived.size() < sent.size() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        pollfd far{master, POLLIN, 0};
        char buffer[4096];
        if (::poll(&far, 1, 5) > 0) {
            const ssize_t count = ::read(master, buffer, sizeof buffer);
            if (count > 0)
                arrived.append(buffer, count);
        }
    }
    ::close(master);
    QCOMPARE(arrived.size(), sent.size());
    QVERIFY(arrived == sent);
}

QTEST_GUILESS_MAIN(tst_transfers)
#include "tst_transfers.moc"
