#include "ModalAnswerer.h"
#include "SimulatedUnit.h"
#include "WindowProbe.h"
#include "device/DeviceLink.h"
#include "device/SerialLine.h"
#include "window/TForm1.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QtTest>

#include <memory>

using WindowProbe::find;

namespace {

constexpr int TransferWait = 60000;

// One deliverable against the simulated unit with its sample memory: the
// window opened on the unit's port and logged in, every box answered.
class Session {
public:
    explicit Session(bool legacy)
        : profile(WindowProbe::profile(legacy)),
          unit(legacy ? QStringList{QStringLiteral("--sample"), QStringLiteral("--legacy")}
                      : QStringList{QStringLiteral("--sample")}),
          window(profile) {
        window.show();
    }

    QPushButton& button(const char* name) { return *find<QPushButton>(window, name); }
    QAbstractItemModel& grid(const char* name) { return *find<QTableView>(window, name)->model(); }
    QString cell(const char* gridName, int column, int row) {
        return grid(gridName).index(row - 1, column).data().toString();
    }
    void setCell(const char* gridName, int column, int row, const QString& text) {
        QAbstractItemModel& m = grid(gridName);
        m.setData(m.index(row - 1, column), text);
    }
    bool sawBox(const QString& text) const { return boxes.texts().contains(text); }
    bool lastHistoryPageTaken() const {
        const TRecValidCom& answer = window.link().LastAnswer;
        return answer.Command == 0x83 &&
               quint32(answer.Parameter) == profile.historyBase + 499 * 0x100;
    }

    const BuildProfile& profile;
    SimulatedUnit unit;
    TForm1 window;
    ModalAnswerer boxes;
};

QStringList recordNumbers(Session& s, int rows) {
    QStringList numbers;
    for (int row = 1; row <= rows; ++row)
        numbers << s.cell("strngrd4", 1, row);
    return numbers;
}

} // namespace

// Every transfer from its button, through the real window, against the
// simulated unit over a pseudo-terminal, in both deliverables.
class tst_windowunit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { WindowProbe::useProgramStyle(); }
    void settings_readEditSave_roundTrip_data() { WindowProbe::addProfileRows(); }
    void settings_readEditSave_roundTrip();
    void settings_editedByHand_savedAndReadBack();
    void numberList_readEditSave_roundTrip_data() { WindowProbe::addProfileRows(); }
    void numberList_readEditSave_roundTrip();
    void bothTables_editedByHand_savedAndReadBack();
    void history_readCompactFilterDelete_data() { WindowProbe::addProfileRows(); }
    void history_readCompactFilterDelete();
    void numberList_unitGoneMidAnswer_nextUnitReadAfterReopen();

private:
    void openAndLogIn(Session& s);
};

namespace {

void clickCell(QTableView& grid, int column, int row) {
    const QRect cell = grid.visualRect(grid.model()->index(row - 1, column));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

// F2 opens the cell's editor; the typed text replaces what it held.
void typeIntoCell(QTableView& grid, const QString& text) {
    QTest::keyClick(&grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace

void tst_windowunit::openAndLogIn(Session& s) {
    QVERIFY(s.unit.isReady());
    find<QComboBox>(s.window, "cbb9")->setEditText(s.unit.port());
    s.button("btn8").click();
    QCOMPARE(s.button("btn8").text(), QStringLiteral("Close"));
    s.button("btn1").click();
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(QStringLiteral("Password confirmed!")), 5000);
    QTRY_VERIFY(s.button("btn21").isEnabled());
}

void tst_windowunit::settings_readEditSave_roundTrip() {
    QFETCH(bool, legacy);
    Session s(legacy);
    openAndLogIn(s);
    s.button("btn21").click();
    QTRY_VERIFY_WITH_TIMEOUT(
        s.sawBox(QStringLiteral("Basic settings read to PC software success.")), TransferWait);
    QCOMPARE(s.cell("strngrd_write", 1, 2), QStringLiteral("+8613812345678"));
    QCOMPARE(s.cell("strngrd_write", 1, 5), QStringLiteral("Door 1 opened"));
    QCOMPARE(s.cell("strngrd_write", 1, 19), QStringLiteral("8080"));
    QCOMPARE(s.cell("strngrd_write", 1, 21), QStringLiteral("quillon"));
    QCOMPARE(s.cell("strngrd_write", 1, 22), QStringLiteral("s3cret"));
    auto* arming = find<QComboBox>(s.window, "cbb4");
    QCOMPARE(arming->currentIndex(), 1);
    QCOMPARE(find<QComboBox>(s.window, "cbb10")->currentIndex(), 2);

    s.setCell("strngrd_write", 1, 5, QStringLiteral("Gate opened"));
    arming->setCurrentIndex(0);
    s.button("btn22").click();
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(QStringLiteral("Basic setting saved success")), TransferWait);

    s.setCell("strngrd_write", 1, 5, QString());
    arming->setCurrentIndex(1);
    s.boxes.boxes.clear();
    s.button("btn21").click();
    QTRY_VERIFY_WITH_TIMEOUT(
        s.sawBox(QStringLiteral("Basic settings read to PC software success.")), TransferWait);
    QCOMPARE(s.cell("strngrd_write", 1, 5), QStringLiteral("Gate opened"));
    QCOMPARE(arming->currentIndex(), 0);
    QCOMPARE(s.cell("strngrd_write", 1, 22), QStringLiteral("s3cret"));
}

void tst_windowunit::settings_editedByHand_savedAndReadBack() {
    Session s(false);
    openAndLogIn(s);
    QTableView& grid = *find<QTableView>(s.window, "strngrd_write");
    // Each key to whatever holds the focus: the grid, or the editor it opened.
    auto type = [](const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    const QString done = QStringLiteral("Basic settings read to PC software success.");
    s.button("btn21").click();
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(done), TransferWait);
    s.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));

    clickCell(grid, 1, 7);
    type(QStringLiteral("2x50"));
    QCOMPARE(grid.currentIndex().row() + 1, 8);
    clickCell(grid, 1, 13);
    type(QStringLiteral("Gate open"));
    auto* notify = find<QComboBox>(s.window, "cbb10");
    QTest::mouseClick(notify, Qt::LeftButton);
    QAbstractItemView* list = notify->view();
    QTRY_VERIFY(list->isVisible());
    const QPoint item = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseMove(list->viewport(), item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
    QTRY_VERIFY(!list->isVisible());
    // The click on "Save" leaves the combo, which copies its text first.
    QTest::mouseClick(&s.button("btn22"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(QStringLiteral("Basic setting saved success")), TransferWait);
    QCOMPARE(s.cell("strngrd_write", 1, 11), QStringLiteral("1:Admin Number"));

    s.setCell("strngrd_write", 1, 7, QString());
    s.setCell("strngrd_write", 1, 13, QString());
    notify->setCurrentIndex(3);
    s.boxes.boxes.clear();
    s.button("btn21").click();
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(done), TransferWait);
    QCOMPARE(s.cell("strngrd_write", 1, 7), QStringLiteral("250"));
    QCOMPARE(s.cell("strngrd_write", 1, 13), QStringLiteral("Gate open"));
    QCOMPARE(notify->currentIndex(), 1);
}

void tst_windowunit::numberList_readEditSave_roundTrip() {
    QFETCH(bool, legacy);
    Session s(legacy);
    openAndLogIn(s);
    const QString done = QStringLiteral("Authorized number list read to PC software success.");
    s.button("btn10").click();
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(done), TransferWait);
    QCOMPARE(s.cell("strngrd3", 1, 1), QStringLiteral("+8613800138001"));
    QCOMPARE(s.cell("strngrd3", 2, 1), QStringLiteral("2015-03-06"));
    QCOMPARE(s.cell("strngrd3", 3, 1), QStringLiteral("08:05"));
    QCOMPARE(s.cell("strngrd3", 6, 2), QStringLiteral("yes"));
    QCOMPARE(s.cell("strngrd3", 1, 5), QString());
    const int last = s.profile.numberEntries;
    QCOMPARE(s.cell("strngrd3", 1, last), QStringLiteral("13899999999"));

    s.setCell("strngrd3", 1, 6, QStringLiteral("13700000006"));
    s.setCell("strngrd3", 6, 6, QStringLiteral("yes"));
    s.button("btn9").click();
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(QStringLiteral("Authorized number list saved success")),
                             TransferWait);

    s.setCell("strngrd3", 1, 6, QString());
    s.boxes.boxes.clear();
    s.button("btn10").click();
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(done), TransferWait);
    QCOMPARE(s.cell("strngrd3", 1, 6), QStringLiteral("13700000006"));
    QCOMPARE(s.cell("strngrd3", 6, 6), QStringLiteral("yes"));
    QCOMPARE(s.cell("strngrd3", 1, last), QStringLiteral("13899999999"));
}

// The user's own edits reach the unit: in the number list a number typed, a
// date stepped in its picker and Always ticked by a click; in the settings a
// text typed and an item chosen in a combo box.
void tst_windowunit::bothTables_editedByHand_savedAndReadBack() {
    Session s(false);
    openAndLogIn(s);
    const QString settingsRead = QStringLiteral("Basic settings read to PC software success.");
    const QString numbersRead =
        QStringLiteral("Authorized number list read to PC software success.");
    s.button("btn21").click();
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(settingsRead), TransferWait);
    s.button("btn10").click();
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(numbersRead), TransferWait);
    QCOMPARE(s.cell("strngrd3", 2, 7), QStringLiteral("2023-06-15"));
    // Back to the window once the boxes are gone, as a user's click would.
    s.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));

    auto* pages = s.window.findChild<QTabWidget*>();
    pages->setCurrentIndex(1);
    QTableView& numbers = *find<QTableView>(s.window, "strngrd3");
    clickCell(numbers, 1, 6);
    typeIntoCell(numbers, QStringLiteral("13700000006"));
    clickCell(numbers, 6, 6);
    clickCell(numbers, 2, 7);
    auto* picker = find<QDateEdit>(s.window, "dtp_startdate");
    QCOMPARE(picker->date(), QDate(2023, 6, 15));
    QTest::mouseClick(picker->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(2, 5));
    QTest::keyClick(picker, Qt::Key_Up);
    clickCell(numbers, 1, 7);
    QCOMPARE(s.cell("strngrd3", 2, 7), QStringLiteral("2024/06/15"));

    pages->setCurrentIndex(0);
    QTableView& settings = *find<QTableView>(s.window, "strngrd_write");
    clickCell(settings, 1, 5);
    typeIntoCell(settings, QStringLiteral("Gate opened"));
    auto* arming = find<QComboBox>(s.window, "cbb4");
    QCOMPARE(arming->currentIndex(), 1);
    QTest::mouseClick(arming, Qt::LeftButton);
    QAbstractItemView* items = arming->view();
    QTRY_VERIFY(items->isVisible());
    const QPoint disarm = items->visualRect(items->model()->index(0, 0)).center();
    QTest::mouseMove(items->viewport(), disarm);
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, disarm);
    QTRY_VERIFY(!items->isVisible());
    clickCell(settings, 1, 1);
    QCOMPARE(s.cell("strngrd_write", 1, 8), QStringLiteral("0:Disarm"));

    QTest::mouseClick(&s.button("btn22"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(QStringLiteral("Basic setting saved success")), TransferWait);
    pages->setCurrentIndex(1);
    QTest::mouseClick(&s.button("btn9"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(QStringLiteral("Authorized number list saved success")),
                             TransferWait);

    s.setCell("strngrd_write", 1, 5, QString());
    arming->setCurrentIndex(1);
    for (int column = 1; column <= 6; ++column) {
        s.setCell("strngrd3", column, 6, QString());
        s.setCell("strngrd3", column, 7, QString());
    }
    s.boxes.boxes.clear();
    s.button("btn21").click();
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(settingsRead), TransferWait);
    s.button("btn10").click();
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(numbersRead), TransferWait);
    QCOMPARE(s.cell("strngrd_write", 1, 5), QStringLiteral("Gate opened"));
    QCOMPARE(arming->currentIndex(), 0);
    QCOMPARE(s.cell("strngrd3", 1, 6), QStringLiteral("13700000006"));
    QCOMPARE(s.cell("strngrd3", 6, 6), QStringLiteral("yes"));
    QCOMPARE(s.cell("strngrd3", 2, 7), QStringLiteral("2024-06-15"));
    QCOMPARE(s.cell("strngrd3", 3, 7), QStringLiteral("07:30"));
    QCOMPARE(s.cell("strngrd3", 6, 7), QStringLiteral("no"));
}

void tst_windowunit::history_readCompactFilterDelete() {
    QFETCH(bool, legacy);
    Session s(legacy);
    openAndLogIn(s);
    s.button("btn19").click();
    QTRY_VERIFY_WITH_TIMEOUT(s.lastHistoryPageTaken(), TransferWait);
    // Empty records, those without a number and the one of 2080 are gone; the
    // rest close up in page order.
    const QStringList kept = {"1", "2",  "3",  "4",  "5",  "6",  "7",    "8",
                              "9", "10", "12", "13", "14", "15", "1000", ""};
    QCOMPARE(recordNumbers(s, 16), kept);
    QCOMPARE(s.cell("strngrd4", 0, 16), QStringLiteral("16"));

    find<QDateEdit>(s.window, "dtp1")->setDate(QDate(2024, 2, 1));
    find<QTimeEdit>(s.window, "dtp2")->setTime(QTime(0, 0));
    find<QDateEdit>(s.window, "dtp3")->setDate(QDate(2024, 4, 1));
    find<QTimeEdit>(s.window, "dtp4")->setTime(QTime(13, 20, 0));
    s.button("btn20").click();
    // The record stamped at exactly the end second stays out.
    QCOMPARE(recordNumbers(s, 6), (QStringList{"3", "4", "5", "6", "7", ""}));

    s.boxes.queue(QStringLiteral("OK"));
    s.button("btn23").click();
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(QStringLiteral("Historical data deleted")), TransferWait);
    s.button("btn19").click();
    QTRY_VERIFY_WITH_TIMEOUT(!s.lastHistoryPageTaken(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(s.lastHistoryPageTaken(), TransferWait);
    QCOMPARE(recordNumbers(s, 1), QStringList{QString()});
}

// A unit that goes away in the middle of an answer leaves half a frame in the
// receiver; after Close and Open the next unit's first answer is read whole.
void tst_windowunit::numberList_unitGoneMidAnswer_nextUnitReadAfterReopen() {
    Session s(false);
    SimulatedUnit gone({QStringLiteral("--sample"), QStringLiteral("--line-rate")});
    QVERIFY(gone.isReady());
    find<QComboBox>(s.window, "cbb9")->setEditText(gone.port());
    s.button("btn8").click();
    s.button("btn1").click();
    QTRY_VERIFY_WITH_TIMEOUT(s.sawBox(QStringLiteral("Password confirmed!")), 5000);
    QTRY_VERIFY(s.button("btn10").isEnabled());
    s.button("btn10").click();
    QTRY_VERIFY(s.window.link().Receiver.GetInFrame() != 0);
    gone.kill();
    QTRY_VERIFY(!s.window.cm1().isWatching());
    s.button("btn8").click();
    s.boxes.boxes.clear();
    openAndLogIn(s);
    s.button("btn10").click();
    QTRY_VERIFY_WITH_TIMEOUT(
        s.sawBox(QStringLiteral("Authorized number list read to PC software success.")),
        TransferWait);
    QCOMPARE(s.cell("strngrd3", 1, 1), QStringLiteral("+8613800138001"));
}

QTEST_MAIN(tst_windowunit)
#include "tst_windowunit.moc"
