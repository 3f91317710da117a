#include "WindowProbe.h"
#include "device/DeviceLink.h"
#include "device/Tpasswordverify.h"
#include "window/HistoryCellDelegate.h"
#include "window/TForm1.h"
#include "window/WindowCentring.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSerialPortInfo>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <chrono>

using WindowProbe::find;
using WindowProbe::PaintCount;
using WindowProbe::settle;
using namespace std::chrono_literals;

// The window as the program starts: tables, controls, tabs, status bar and
// the status-clear timer, in both deliverables.
class tst_mainwindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { WindowProbe::useProgramStyle(); }

    void startup_settingsTableHoldsDefaults_data() { WindowProbe::addProfileRows(); }
    void startup_settingsTableHoldsDefaults();
    void startup_numberAndHistoryTablesHoldSerials_data() { WindowProbe::addProfileRows(); }
    void startup_numberAndHistoryTablesHoldSerials();
    void startup_noDataCellIsCurrent();
    void startup_operationsLockedLoginOpen_data() { WindowProbe::addProfileRows(); }
    void startup_operationsLockedLoginOpen();
    void startup_windowFixedAndCentred_data() { WindowProbe::addProfileRows(); }
    void startup_windowFixedAndCentred();
    void startup_placeFromScreenAndOuterSize_data();
    void startup_placeFromScreenAndOuterSize();
    void tabs_twoLineCaptionsSelectedInBlue_data() { WindowProbe::addProfileRows(); }
    void tabs_twoLineCaptionsSelectedInBlue();
    void statusBar_panelsIndicatorAndProgressBar();
    void historyCell_drawnCentredOnOneLine();
    void historyGrid_typingKeepsTheCurrentCell();
    void historyGrid_keysPassOverTheHiddenColumn_data();
    void historyGrid_keysPassOverTheHiddenColumn();
    void historyFilter_wheelOverUnfocusedBoxKeepsItsValue_data();
    void historyFilter_wheelOverUnfocusedBoxKeepsItsValue();
    void statusClear_runningTimerIsNotRestarted();
    void statusBar_burstOfChangesSetAtOncePaintedOnceLater();
    void statusText_drawnAsALabelDrawsIt();
    void startup_calendarAndHelpPictureMadeOnFirstUse();
    void startup_portNameTypedBeforeTheListStays();
    void startup_untouchedPortBoxShowsTheFirstPort();
};

namespace {

QColor indicatorColour(const QStatusBar& bar) {
    QWidget* panel = find<QWidget>(bar, "img1")->parentWidget();
    return panel->grab().toImage().pixelColor(15 + 8, 2 + 8);
}

int bluePixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() > 180 && c.red() < 90 && c.green() < 90;
        }
    }
    return count;
}

} // namespace

void tst_mainwindow::startup_settingsTableHoldsDefaults() {
    QFETCH(bool, legacy);
    TForm1 window(WindowProbe::profile(legacy));
    const auto* grid = find<QTableView>(window, "strngrd_write");
    const QAbstractItemModel* m = grid->model();
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Items"));
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Description"));
    QCOMPARE(m->rowCount(), 22);
    QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("7095"));
    QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("Default Password:7095"));
    QCOMPARE(m->index(6, 2).data().toString(), WindowProbe::profile(legacy).row7Description);
    const struct {
        const char* combo;
        int row;
        QString text;
    } choices[] = {
        {"cbb1", 3, QStringLiteral("1:NO")},
        {"cbb2", 4, QStringLiteral("1:NO")},
        {"cbb4", 8, QStringLiteral("0:Disarm")},
        {"cbb3", 9, QStringLiteral("1:Only the authorized number can call to control the relay")},
        {"cbb10", 11, QStringLiteral("3:Admin Number;Caller Number")},
        {"cbb12", 12, QStringLiteral("3:Admin Number;Caller Number")},
    };
    for (const auto& c : choices) {
        QCOMPARE(find<QComboBox>(window, c.combo)->currentText(), c.text);
        QVERIFY2(m->index(c.row - 1, 1).data().toString().isEmpty(), c.combo);
    }
    QCOMPARE(find<QComboBox>(window, "cbb1")->itemText(0), QStringLiteral("0:NC "));
    QCOMPARE(grid->rowHeight(0), 22);
    QCOMPARE(grid->rowHeight(7), 26);
    // QuillonLegacy's content column gives its wider description the room.
    QCOMPARE(grid->columnWidth(0), 275);
    QCOMPARE(grid->columnWidth(1), legacy ? 195 : 201);
    QCOMPARE(grid->columnWidth(2), legacy ? 412 : 391);
}

void tst_mainwindow::startup_numberAndHistoryTablesHoldSerials() {
    QFETCH(bool, legacy);
    const BuildProfile& profile = WindowProbe::profile(legacy);
    TForm1 window(profile);
    const auto* numbers = find<QTableView>(window, "strngrd3");
    const QAbstractItemModel* n = numbers->model();
    const int entries = profile.numberEntries;
    QCOMPARE(n->rowCount(), entries);
    QCOMPARE(n->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Start Time "));
    QCOMPARE(n->index(entries - 1, 0).data().toString(), QString::number(entries));
    QCOMPARE(n->index(entries - 1, 6).data().toString(), QStringLiteral("no"));
    QCOMPARE(n->index(entries - 1, 7).data().toString(), QStringLiteral("no"));
    // The row count changes at start; the widths must survive it.
    QCOMPARE(numbers->columnWidth(1), 145);
    QCOMPARE(numbers->columnWidth(7), 76);

    const auto* history = find<QTableView>(window, "strngrd4");
    const QAbstractItemModel* h = history->model();
    QCOMPARE(h->rowCount(), 1000);
    QCOMPARE(h->index(999, 0).data().toString(), QStringLiteral("1000"));
    QCOMPARE(h->headerData(1, Qt::Horizontal).toString(), QStringLiteral("No."));
    QCOMPARE(history->columnWidth(1), 0);
    QCOMPARE(history->columnWidth(7), 235);
    for (int c = 1; c <= 7; ++c)
        QVERIFY(h->index(0, c).data().toString().isEmpty());
}

void tst_mainwindow::startup_noDataCellIsCurrent() {
    TForm1 window(BuildProfile::quillon());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* pages = find<QTabWidget>(window, "pgc");
    for (int tab = 0; tab < 3; ++tab) {
        pages->setCurrentIndex(tab);
        QTest::keyClick(&window, Qt::Key_Tab);
    }
    for (const char* name : {"strngrd_write", "strngrd3", "strngrd4"})
        QVERIFY2(!find<QTableView>(window, name)->currentIndex().isValid(), name);
}

void tst_mainwindow::startup_operationsLockedLoginOpen() {
    QFETCH(bool, legacy);
    TForm1 window(WindowProbe::profile(legacy));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QString& name : Tpasswordverify::OperationButtons()) {
        auto* button = window.findChild<QPushButton*>(name);
        QVERIFY2(button && !button->isEnabled(), qPrintable(name));
    }
    for (const char* name : {"btn24", "btn25", "btn2", "btn11", "btn5", "btn27"})
        QVERIFY2(!find<QPushButton>(window, name)->isVisible(), name);
    QVERIFY(find<QPushButton>(window, "btn1")->isEnabled());
    QCOMPARE(find<QPushButton>(window, "btn1")->text(), QStringLiteral("Log in"));
    QCOMPARE(find<QPushButton>(window, "btn8")->text(), QStringLiteral("Open"));
    auto* password = find<QLineEdit>(window, "edt3");
    QVERIFY(password->isEnabled());
    QCOMPARE(password->text(), QStringLiteral("7095"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QVERIFY(find<QComboBox>(window, "cbb9")->isEditable());
}

void tst_mainwindow::startup_windowFixedAndCentred() {
    QFETCH(bool, legacy);
    const BuildProfile& profile = WindowProbe::profile(legacy);
    TForm1 window(profile);
    QCOMPARE(window.windowTitle(), profile.title);
    QCOMPARE(window.size(), QSize(profile.clientWidth, 653));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(window.pos(),
             QPoint((screen.width() - profile.clientWidth) / 2, (screen.height() - 653 - 40) / 2));
}

void tst_mainwindow::startup_placeFromScreenAndOuterSize_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("framed, 1280 x 1024")
        << QSize(1280, 1024) << QSize(1056, 674) << QPoint(112, 155);
    QTest::newRow("no frame, 1280 x 1024")
        << QSize(1280, 1024) << QSize(1054, 653) << QPoint(113, 165);
    QTest::newRow("earlier build framed, 1366 x 768")
        << QSize(1366, 768) << QSize(1061, 674) << QPoint(152, 27);
    QTest::newRow("larger than the screen: toward zero")
        << QSize(1024, 601) << QSize(1061, 674) << QPoint(-18, -56);
}

// The window's frame, where it has one, counts in its size.
void tst_mainwindow::startup_placeFromScreenAndOuterSize() {
    QFETCH(QSize, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, place);
    QCOMPARE(WindowCentring::position(screen, outer), place);
}

void tst_mainwindow::tabs_twoLineCaptionsSelectedInBlue() {
    QFETCH(bool, legacy);
    TForm1 window(WindowProbe::profile(legacy));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* pages = find<QTabWidget>(window, legacy ? "pgc1" : "pgc");
    QCOMPARE(pages->tabPosition(), QTabWidget::West);
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(pages->tabText(2), QStringLiteral("Historical\r\nData"));
    QCOMPARE(pages->tabText(3), QStringLiteral("Help"));
    QTabBar* bar = pages->tabBar();
    QCOMPARE(bar->tabRect(1).size(), QSize(75, 80));
    pages->setCurrentIndex(2);
    const QImage image = bar->grab().toImage();
    for (int tab = 0; tab < 4; ++tab) {
        const int blue = bluePixels(image, bar->tabRect(tab));
        QVERIFY2(tab == 2 ? blue > 20 : blue == 0, qPrintable(QString::number(tab)));
    }
}

void tst_mainwindow::statusBar_panelsIndicatorAndProgressBar() {
    TForm1 window(BuildProfile::quillon());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* bar = find<QStatusBar>(window, "stat1");
    QCOMPARE(bar->height(), 24);
    QCOMPARE(find<QLabel>(*bar, "statusPanel0")->text(), QStringLiteral("COM Port:"));
    QCOMPARE(find<QLabel>(*bar, "statusPanel0")->width(), 100);
    QCOMPARE(find<QLabel>(*bar, "img1")->parentWidget()->width(), 50);
    QCOMPARE(find<QLabel>(*bar, "statusPanel2")->width(), 200);
    const QColor indicator = indicatorColour(*bar);
    QVERIFY(indicator.red() > 150 && indicator.green() < 100);
    auto* pb1 = find<QProgressBar>(window, "pb1");
    QCOMPARE(pb1->minimum(), 0);
    QCOMPARE(pb1->maximum(), 100);
    QCOMPARE(pb1->value(), 0);
    QVERIFY(pb1->isVisible());
    const QWidget* panel3 = pb1->parentWidget();
    QCOMPARE(panel3->width() - pb1->geometry().right() - 1, 15);
    QVERIFY(bar->width() - panel3->geometry().right() < 8);
}

void tst_mainwindow::historyCell_drawnCentredOnOneLine() {
    struct Probe : HistoryCellDelegate {
        using HistoryCellDelegate::initStyleOption;
    } delegate;
    StringGridModel grid(8, 3);
    grid.setCell(7, 1, QStringLiteral("Door\r\nopened"));
    QStyleOptionViewItem option;
    delegate.initStyleOption(&option, grid.index(0, 7));
    QCOMPARE(option.text, QStringLiteral("Door  opened"));
    QCOMPARE(option.displayAlignment, Qt::Alignment(Qt::AlignCenter));
    QVERIFY(!(option.features & QStyleOptionViewItem::WrapText));
    QCOMPARE(option.textElideMode, Qt::ElideNone);
}

// A string grid has no type-ahead search to jump to a matching row.
void tst_mainwindow::historyGrid_typingKeepsTheCurrentCell() {
    TForm1 window(BuildProfile::quillon());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    find<QTabWidget>(window, "pgc")->setCurrentIndex(2);
    auto* grid = find<QTableView>(window, "strngrd4");
    grid->model()->setData(grid->model()->index(4, 4), QStringLiteral("Door"));
    const QModelIndex first = grid->model()->index(0, 4);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
    QCOMPARE(grid->currentIndex(), first);
    QTest::keyClicks(grid, QStringLiteral("Do"));
    QCOMPARE(grid->currentIndex(), first);
}

void tst_mainwindow::historyGrid_keysPassOverTheHiddenColumn_data() {
    QTest::addColumn<int>("column"); // on row 3
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QPoint>("current"); // (column, row)
    QTest::newRow("Left from Date stays") << 2 << "Left" << QPoint(2, 3);
    QTest::newRow("Left twice from Time stays on Date") << 3 << "Left Left" << QPoint(2, 3);
    QTest::newRow("Home from Content goes to Date") << 7 << "Home" << QPoint(2, 3);
    QTest::newRow("Shift+Tab from Date goes to the Content above")
        << 2 << "Shift+Backtab" << QPoint(7, 2);
}

// "No." has no width: a current cell there would be seen nowhere.
void tst_mainwindow::historyGrid_keysPassOverTheHiddenColumn() {
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(QPoint, current);
    TForm1 window(BuildProfile::quillon());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    find<QTabWidget>(window, "pgc")->setCurrentIndex(2);
    auto* grid = find<QTableView>(window, "strngrd4");
    const QModelIndex start = grid->model()->index(2, column);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(start).center());
    QCOMPARE(grid->currentIndex(), start);
    for (const QString& name : keys.split(u' ')) {
        const QKeyCombination key = QKeySequence::fromString(name)[0];
        QTest::keyClick(grid, key.key(), key.keyboardModifiers());
    }
    QCOMPARE(grid->currentIndex(), grid->model()->index(current.y() - 1, current.x()));
    QVERIFY(grid->visualRect(grid->currentIndex()).width() > 0);
}

void tst_mainwindow::historyFilter_wheelOverUnfocusedBoxKeepsItsValue_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("delta");
    QTest::newRow("start date, up") << "dtp1" << 120;
    QTest::newRow("start time, down") << "dtp2" << -120;
    QTest::newRow("end date, down") << "dtp3" << -120;
    QTest::newRow("end time, up") << "dtp4" << 120;
}

// A real wheel event over the box while the history grid holds the focus:
// the filter's range stays as the user set it.
void tst_mainwindow::historyFilter_wheelOverUnfocusedBoxKeepsItsValue() {
    QFETCH(QString, box);
    QFETCH(int, delta);
    TForm1 window(BuildProfile::quillon());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    find<QTabWidget>(window, "pgc")->setCurrentIndex(2);
    auto* grid = find<QTableView>(window, "strngrd4");
    const QModelIndex first = grid->model()->index(0, 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
    QVERIFY(grid->hasFocus());
    auto* edit = find<QDateTimeEdit>(window, qPrintable(box));
    const QDateTime held = edit->dateTime();

    WindowProbe::wheel(*edit, edit->rect().center(), delta);
    QCOMPARE(edit->dateTime(), held);
    QVERIFY(grid->hasFocus());
}

// A text shown while the clear timer runs does not push its tick back.
void tst_mainwindow::statusClear_runningTimerIsNotRestarted() {
    TForm1 window(BuildProfile::quillon());
    auto* pb1 = find<QProgressBar>(window, "pb1");
    const auto* panel2 = find<QLabel>(window, "statusPanel2");
    QVERIFY(!pb1->isHidden());
    // The timer runs from start-up: its first tick hides the bar.
    QTRY_VERIFY_WITH_TIMEOUT(pb1->isHidden(), 3500);
    QElapsedTimer clock;
    clock.start();
    window.link().StatusCtrl.ShowStatus(QStringLiteral("first"));
    QTest::qWait(2000);
    window.link().StatusCtrl.ShowStatus(QStringLiteral("second"));
    const qint64 second = clock.elapsed();
    if (second >= 2900)
        QSKIP("the machine is too loaded to time this");
    QCOMPARE(panel2->text(), QStringLiteral("second"));
    // The tick stays due 3000 ms after "first"; a restarted timer would
    // wait a full 3000 ms after "second".
    QTRY_COMPARE_WITH_TIMEOUT(panel2->text(), QString(), 4000);
    QVERIFY2(clock.elapsed() < second + 2900, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"

// A transfer sets the text and the bar page after page: what reads them sees
// the new values at once, but the screen is painted once, on the next pass of
// the event loop, and the bar's paint leaves the status bar behind it alone.
void tst_mainwindow::statusBar_burstOfChangesSetAtOncePaintedOnceLater() {
    TForm1 window(BuildProfile::quillon());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    settle();
    auto* bar = find<QStatusBar>(window, "stat1");
    auto* pb1 = find<QProgressBar>(window, "pb1");
    auto* panel2 = find<QLabel>(window, "statusPanel2");
    PaintCount paints{bar, pb1, panel2};
    for (quint16 value : {10, 20, 30, 40, 50}) {
        window.link().ProgressCtrl.SetProgress(value);
        window.link().StatusCtrl.ShowStatus(QStringLiteral("page %1").arg(value));
    }
    QCOMPARE(pb1->value(), 50);
    QCOMPARE(panel2->text(), QStringLiteral("page 50"));
    QCOMPARE(paints.counts.value(pb1), 0);
    QCOMPARE(paints.counts.value(panel2), 0);
    settle();
    QCOMPARE(paints.counts.value(pb1), 1);
    QCOMPARE(paints.counts.value(panel2), 1);
    QCOMPARE(paints.counts.value(bar), 0);
}

// Panel 2 keeps its last texts laid out; whichever comes back, it must look
// as a plain label of the same frame, margins and text would.
void tst_mainwindow::statusText_drawnAsALabelDrawsIt() {
    TForm1 window(BuildProfile::quillon());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* panel2 = find<QLabel>(window, "statusPanel2");
    QLabel plain;
    plain.setFrameStyle(panel2->frameStyle());
    plain.setContentsMargins(panel2->contentsMargins());
    plain.setAutoFillBackground(true);
    plain.setFixedSize(panel2->size());
    plain.setPalette(panel2->palette());
    plain.setFont(panel2->font());
    const QString texts[] = {QStringLiteral("Data communication"),
                             QStringLiteral("Reading historical data:1/500"),
                             QStringLiteral("Data communication"),
                             QStringLiteral("Reading historical data:2/500"),
                             QStringLiteral("Reading historical data:1/500"),
                             QString()};
    for (const QString& text : texts) {
        window.link().StatusCtrl.ShowStatus(text);
        plain.setText(text);
        QCOMPARE(panel2->grab().toImage(), plain.grab().toImage());
    }
}

// Made when first needed, not while the window starts.
void tst_mainwindow::startup_calendarAndHelpPictureMadeOnFirstUse() {
    TForm1 window(BuildProfile::quillon());
    QVERIFY(window.findChildren<QCalendarWidget*>().isEmpty());
    auto* picture = find<QLabel>(window, "img4");
    QVERIFY(picture->pixmap().isNull());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    find<QTabWidget>(window, "pgc")->setCurrentIndex(3);
    QCOMPARE(picture->pixmap().size(), QSize(759, 505));
}

// The port list fills just after the first paint; a name typed before then
// is what the user meant.
void tst_mainwindow::startup_portNameTypedBeforeTheListStays() {
    if (QSerialPortInfo::availablePorts().isEmpty())
        QSKIP("no serial port to fill the list with");
    TForm1 window(BuildProfile::quillon());
    auto* box = find<QComboBox>(window, "cbb9");
    QCOMPARE(box->count(), 0);
    window.show();
    box->setEditText(QStringLiteral("/dev/ttyTyped"));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(box->count() > 0);
    QCOMPARE(box->currentText(), QStringLiteral("/dev/ttyTyped"));
}

// Untouched, the box shows the first port found, as the list had it at start.
void tst_mainwindow::startup_untouchedPortBoxShowsTheFirstPort() {
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    if (ports.isEmpty())
        QSKIP("no serial port to fill the list with");
    TForm1 window(BuildProfile::quillon());
    auto* box = find<QComboBox>(window, "cbb9");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(box->count() > 0);
    QCOMPARE(box->currentText(), box->itemText(0));
    QVERIFY(!box->currentText().isEmpty());
}
