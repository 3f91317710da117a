#include "FrameBytes.h"
#include "RecordingSeam.h"
#include "SimulatedUnit.h"
#include "device/AnsiCodePage.h"
#include "device/BuildProfile.h"
#include "device/ConversionError.h"
#include "device/DeviceLink.h"
#include "device/SerialLine.h"

#include <QtTest>

#include <memory>

using FrameBytes::hex;

namespace {

constexpr int kTransferMs = 60000;

// The device link on the real serial line, talking to the simulated unit.
struct LineRig {
    explicit LineRig(const BuildProfile& p, QStringList options = {"--sample"})
        : profile(p), unit(p.numberPages == 125 ? options << "--legacy" : options), seam(p),
          link(seam, line, p) {
        QObject::connect(&line, &SerialLine::ReceiveData, &link, &DeviceLink::cm1ReceiveData);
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
    void bytesKeepOrderThroughNestedLoop();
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

void tst_transfers::bytesKeepOrderThroughNestedLoop() {
    SimulatedUnit unit;
    SerialLine line;
    line.OpenPort(unit.port());
    QByteArray seen;
    int seenInsideBox = 0;
    bool boxOpen = false;
    QObject::connect(&line, &SerialLine::ReceiveData, [&](quint8 b) {
        seen.append(char(b));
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

QTEST_GUILESS_MAIN(tst_transfers)
#include "tst_transfers.moc"
