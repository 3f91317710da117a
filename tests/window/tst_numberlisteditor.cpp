/*
 * Drives the number list grid the way a user does, with real mouse clicks, keys and wheel events,
 * then checks model texts, focus, picker geometry and stacking, and rendered pixels. init opens a
 * fresh window on its second tab before each test and cleanup destroys it. So every test starts
 * from the pickers' start values (2015/03/06 and 00:00) and from all flags at "no". The helpers
 * address a cell as (column, row), with rows counted from 1. Column 0 holds the serials and column
 * 1 the number. Columns 2 to 5 hold the date and time pickers, column 6 the Always flag and column
 * 7 the Delete flag.
 */
#include "WindowProbe.h"
#include "device/AnsiCodePage.h"
#include "device/DeviceLink.h"
#include "window/TForm1.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QtTest>

#include <memory>

using WindowProbe::find;

namespace {

const QColor MoneyGreen(192, 220, 192);

const char* pickerName(int column) {
    static const char* const names[] = {"dtp_startdate", "dtp_starttime", "dtp_enddate",
                                        "dtp_endtime"};
    // Only columns 2 to 5 have a picker; column 2 maps to index 0.
    return names[column - 2];
}

} // namespace

// The number list edited as a user does it, by mouse, keys and wheel on the
// window: pickers, flags, column toggles, the clear, colours and the wheel.
class tst_numberlisteditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // Destroying the window here means no picker, editor or focus state carries into the next
    // test.
    void cleanup() { m_window.reset(); }

    void picker_loadsFromCellAndFillsItWhenLeft_data();
    void picker_loadsFromCellAndFillsItWhenLeft();
    void picker_onAlwaysRow_neitherMovesNorLoads();
    void picker_comesBackWithTheGridsFocus_data();
    void picker_comesBackWithTheGridsFocus();
    void picker_calendarChoice_reachesCellWhenCalendarCloses();
    void picker_keyboardChange_survivesScrollAndFollowsCell();
    void flags_clickTogglesAndEmptiesDates();
    void flags_keysMoveWithoutToggling_spaceToggles();
    void flags_currentCellShowsTheFocusFrame();
    void keys_neverMakeTheSerialsCurrent_data();
    void keys_neverMakeTheSerialsCurrent();
    void numberEditor_keepsToItsCell();
    void columnToggles_allRowsEitherWay_data() { WindowProbe::addProfileRows(); }
    void columnToggles_allRowsEitherWay();
    void colours_outOfRangeOnGreen_data();
    void colours_outOfRangeOnGreen();
    void drawing_centredAndFlagsAsBoxes();
    void wheel_onTabScrollsOneRow_data();
    void wheel_onTabScrollsOneRow();
    void wheel_overFocusedGridKeepsCurrentCell();
    void keys_afterWheel_editTheCellInView_data();
    void keys_afterWheel_editTheCellInView();

private:
    void open(const BuildProfile& profile);
    QTableView& grid() const { return *find<QTableView>(*m_window, "strngrd3"); }
    QAbstractItemModel& model() const { return *grid().model(); }
    QString cell(int column, int row) const {
        // Rows are 1-based in the tests, so cell(6, 3) reads model index (2, 6).
        return model().index(row - 1, column).data().toString();
    }
    void setCell(int column, int row, const QString& text) {
        model().setData(model().index(row - 1, column), text);
    }
    QRect cellRect(int column, int row) const {
        return grid().visualRect(model().index(row - 1, column));
    }
    // The cell in the coordinates of the pickers' parent, which the grid shares.
    QRect cellInParent(int column, int row) const {
        const QRect r = cellRect(column, row);
        // The pickers are placed in the grid's parent, so the viewport-relative cell rectangle is
        // mapped there. A cell at (10, 20) in a viewport sitting at (5, 30) in the parent becomes
        // (15, 50) with the same size.
        return QRect(grid().viewport()->mapTo(grid().parentWidget(), r.topLeft()), r.size());
    }
    void click(int column, int row) {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellRect(column, row).center());
    }
    QDateTimeEdit& picker(int column) const {
        return *find<QDateTimeEdit>(*m_window, pickerName(column));
    }
    // Into the picker's text at its first section (year or hour).
    void clickInto(QDateTimeEdit& p) {
        // A click at (2, 5) lands in the first section, so a later Up key steps the year or the
        // hour, e.g. 08:05 becomes 09:05.
        QTest::mouseClick(p.findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(2, 5));
        QVERIFY(p.hasFocus());
    }
    // Somewhere else on the window: the password box.
    void clickAway() { QTest::mouseClick(find<QLineEdit>(*m_window, "edt3"), Qt::LeftButton); }
    QPushButton& button(const char* name) const { return *find<QPushButton>(*m_window, name); }
    QImage renderedCell(int column, int row) const {
        // The grab covers only the cell's area of the viewport, so pixel comparisons see exactly
        // what the grid painted for that cell.
        return grid().viewport()->grab(cellRect(column, row)).toImage();
    }

    std::unique_ptr<TForm1> m_window;
};

void tst_numberlisteditor::initTestCase() {
    WindowProbe::useProgramStyle();
    AnsiCodePage::select(QStringLiteral("GBK"));
}

void tst_numberlisteditor::init() {
    open(BuildProfile::quillon());
}

void tst_numberlisteditor::open(const BuildProfile& profile) {
    m_window = std::make_unique<TForm1>(profile);
    m_window->show();
    m_window->activateWindow();
    // Key clicks go to the focus widget, so the window must be active before any test sends keys.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* pages = m_window->findChild<QTabWidget*>();
    pages->setCurrentIndex(1);
    // The grid lives on tab 1; its visibility is polled because the tab switch may settle only
    // after events are processed.
    QTRY_VERIFY(grid().isVisible());
}

void tst_numberlisteditor::picker_loadsFromCellAndFillsItWhenLeft_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("held");
    QTest::newRow("start date") << 2 << "2020/12/31"
                                << "2020/12/31";
    // A date written with dashes is loaded and shown with slashes.
    QTest::newRow("end date as the unit writes it") << 4 << "2015-03-06"
                                                    << "2015/03/06";
    QTest::newRow("start time") << 3 << "08:05"
                                << "08:05";
    QTest::newRow("end time") << 5 << "23:59"
                              << "23:59";
    // Nothing to load: the picker keeps its value, the first time its start value.
    QTest::newRow("empty date") << 2 << ""
                                << "2015/03/06";
    // These invalid dates leave the picker on its start value, which each test sees because the
    // window is new each time.
    QTest::newRow("30 February") << 2 << "2015/02/30"
                                 << "2015/03/06";
    QTest::newRow("year 1, outside the picker") << 2 << "0001/01/01"
                                                << "2015/03/06";
    QTest::newRow("letters for a date") << 2 << "ab/cd"
                                        << "2015/03/06";
    QTest::newRow("month 13") << 2 << "2015/13/01"
                              << "2015/03/06";
    QTest::newRow("empty time") << 3 << ""
                                << "00:00";
    QTest::newRow("hour 24") << 3 << "24:00"
                             << "00:00";
    QTest::newRow("letters for a time") << 3 << "ab:cd"
                                        << "00:00";
}

void tst_numberlisteditor::picker_loadsFromCellAndFillsItWhenLeft() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, held);
    // Row 3 is used so that the picker sits over a row in the middle of the grid.
    setCell(column, 3, text);
    click(column, 3);
    QDateTimeEdit& p = picker(column);
    QVERIFY(p.isVisible());
    QCOMPARE(p.geometry(), cellInParent(column, 3));
    QCOMPARE(p.text(), held);
    for (int other = 2; other <= 5; ++other)
        QCOMPARE(picker(other).isVisible(), other == column);
    // Showing the picker does not yet write to the cell; the typed text stays until the picker is
    // left.
    QCOMPARE(cell(column, 3), text);

    clickInto(p);
    clickAway();
    // Leaving the picker writes its own text into the cell. So "2015-03-06" becomes "2015/03/06",
    // and an invalid or empty date becomes the picker's held value.
    QCOMPARE(cell(column, 3), held);
    // Only the start-date picker goes when it is left.
    QCOMPARE(p.isVisible(), column != 2);
}

void tst_numberlisteditor::picker_onAlwaysRow_neitherMovesNorLoads() {
    setCell(2, 3, QStringLiteral("2020/01/02"));
    click(2, 3);
    QDateTimeEdit& p = picker(2);
    const QRect placed = p.geometry();
    // With Always set on row 5, a click on that row's date cell neither moves the picker nor loads
    // the cell. The picker keeps row 3's place and text, and the cell keeps its text.
    setCell(6, 5, QStringLiteral("yes"));
    setCell(2, 5, QStringLiteral("2021/05/06"));
    click(2, 5);
    QCOMPARE(p.geometry(), placed);
    QCOMPARE(p.text(), QStringLiteral("2020/01/02"));
    QCOMPARE(cell(2, 5), QStringLiteral("2021/05/06"));
}

void tst_numberlisteditor::picker_comesBackWithTheGridsFocus_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("away");
    QTest::newRow("start date, left for the password box") << 2 << "2020/01/02"
                                                           << "password box";
    QTest::newRow("start date, All Always twice") << 2 << "2020/01/02"
                                                  << "All Always";
    QTest::newRow("start time, All Always twice") << 3 << "08:05"
                                                  << "All Always";
    QTest::newRow("end date, All Always twice") << 4 << "2021/05/06"
                                                << "All Always";
}

// The cell is chosen again without another one in between: the grid only
// gets the focus back, and with it the picker comes over the cell.
void tst_numberlisteditor::picker_comesBackWithTheGridsFocus() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, away);
    m_window->link().PasswordCheck.EnableOperations();
    setCell(column, 3, text);
    QDateTimeEdit& p = picker(column);
    if (away == QLatin1String("password box")) {
        click(column, 3);
        clickInto(p);
        clickAway();
        QVERIFY(!p.isVisible());
    } else {
        // The first btn6 click sets Always on every row, so the click on the date cell below does
        // not bring the picker over it.
        QTest::mouseClick(&button("btn6"), Qt::LeftButton);
        click(column, 3);
        QVERIFY(p.geometry() != cellInParent(column, 3));
        // The second btn6 click sets every Always back to "no"; row 3 is checked.
        QTest::mouseClick(&button("btn6"), Qt::LeftButton);
        QCOMPARE(cell(6, 3), QStringLiteral("no"));
    }
    // Either way the grid has lost the focus while the same cell stays current.
    QVERIFY(!grid().hasFocus());

    click(column, 3);
    QVERIFY(grid().hasFocus());
    QVERIFY(p.isVisible());
    QCOMPARE(p.geometry(), cellInParent(column, 3));
    const QObjectList stack = grid().parentWidget()->children();
    // Children of a widget are kept in stacking order, with later ones drawn on top, so the picker
    // must come after the grid to be seen over it.
    QVERIFY(stack.indexOf(&p) > stack.indexOf(&grid()));
    QCOMPARE(p.text(), text);
}

void tst_numberlisteditor::picker_calendarChoice_reachesCellWhenCalendarCloses() {
    click(2, 4);
    QDateTimeEdit& p = picker(2);
    // A click 5 pixels from the picker's right edge opens the drop-down calendar.
    QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(p.width() - 5, p.height() / 2));
    QCalendarWidget* calendar = p.calendarWidget();
    QTRY_VERIFY(calendar->isVisible());
    // While the calendar is open the cell stays empty.
    QCOMPARE(cell(2, 4), QString());
    QWidget* days = calendar->focusWidget();
    QVERIFY(days);
    // Right moves from the start value 2015/03/06 to 2015/03/07, and Return chooses it and closes
    // the calendar.
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    QTRY_VERIFY(!calendar->isVisible());
    QCOMPARE(cell(2, 4), QStringLiteral("2015/03/07"));
    QVERIFY(p.hasFocus());
}

void tst_numberlisteditor::picker_keyboardChange_survivesScrollAndFollowsCell() {
    setCell(3, 3, QStringLiteral("08:05"));
    setCell(3, 4, QStringLiteral("10:10"));
    click(3, 3);
    QDateTimeEdit& p = picker(3);
    clickInto(p);
    QTest::keyClick(&p, Qt::Key_Up);
    QCOMPARE(p.text(), QStringLiteral("09:05"));

    QScrollBar* bar = grid().verticalScrollBar();
    // One wheel notch down over the picker scrolls the grid by one row. It does not step the
    // picker, which follows its cell to the new place, and the cell still holds 08:05 because the
    // picker has not been left.
    WindowProbe::wheel(p, QPoint(4, 4), -120);
    QCOMPARE(bar->value(), 1);
    QCOMPARE(p.text(), QStringLiteral("09:05"));
    QCOMPARE(p.geometry(), cellInParent(3, 3));
    QCOMPARE(cell(3, 3), QStringLiteral("08:05"));

    // Choosing another cell commits 09:05 into row 3 and loads row 4's 10:10 into the same picker.
    click(3, 4);
    QCOMPARE(cell(3, 3), QStringLiteral("09:05"));
    QCOMPARE(p.text(), QStringLiteral("10:10"));
    QCOMPARE(p.geometry(), cellInParent(3, 4));

    // Out of view it hides; an edit in it is then left, into its own cell.
    clickInto(p);
    QTest::keyClick(&p, Qt::Key_Up);
    // Scrolling row 4 out of view hides the picker, gives the grid the focus and writes the
    // stepped 11:10 into row 4.
    bar->setValue(40);
    QVERIFY(!p.isVisible());
    QVERIFY(grid().hasFocus());
    QCOMPARE(cell(3, 4), QStringLiteral("11:10"));
    // With the bar at 2, row 4 is in view again and the picker comes back over it.
    bar->setValue(2);
    QVERIFY(p.isVisible());
    QCOMPARE(p.geometry(), cellInParent(3, 4));
}

void tst_numberlisteditor::flags_clickTogglesAndEmptiesDates() {
    const QStringList dated = {"2015/03/06", "08:00", "2030/01/01", "09:00"};
    for (int c = 0; c < 4; ++c)
        setCell(c + 2, 3, dated[c]);
    click(2, 3);
    QVERIFY(picker(2).isVisible());

    // Clicking the Always cell sets it to "yes" and empties that row's four date and time cells;
    // Delete stays "no".
    click(6, 3);
    QCOMPARE(cell(6, 3), QStringLiteral("yes"));
    for (int c = 2; c <= 5; ++c)
        QVERIFY2(cell(c, 3).isEmpty(), qPrintable(QString::number(c)));
    QCOMPARE(cell(7, 3), QStringLiteral("no"));
    // Selecting the date cell again shows its picker only behind the grid.
    click(2, 3);
    const QObjectList stack = grid().parentWidget()->children();
    QVERIFY(stack.indexOf(&picker(2)) < stack.indexOf(&grid()));

    // Further clicks toggle between "no" and "yes".
    click(6, 3);
    QCOMPARE(cell(6, 3), QStringLiteral("no"));
    click(6, 3);
    QCOMPARE(cell(6, 3), QStringLiteral("yes"));
    // "No" in another case counts as not set, so the click on Delete gives "yes". Always stays set
    // and the dates stay empty.
    setCell(7, 3, QStringLiteral("No"));
    click(7, 3);
    QCOMPARE(cell(7, 3), QStringLiteral("yes"));
    QCOMPARE(cell(6, 3), QStringLiteral("yes"));
    for (int c = 2; c <= 5; ++c)
        QVERIFY(cell(c, 3).isEmpty());
}

void tst_numberlisteditor::flags_keysMoveWithoutToggling_spaceToggles() {
    setCell(2, 2, QStringLiteral("2015/03/06"));
    click(1, 2);
    // Six Tabs from the number (column 1) reach Delete (column 7). Down, Left and Up then end on
    // Always in row 2, and none of these moves toggles a flag.
    for (int step = 0; step < 6; ++step)
        QTest::keyClick(&grid(), Qt::Key_Tab);
    QCOMPARE(grid().currentIndex(), model().index(1, 7));
    QTest::keyClick(&grid(), Qt::Key_Down);
    QTest::keyClick(&grid(), Qt::Key_Left);
    QTest::keyClick(&grid(), Qt::Key_Up);
    QCOMPARE(grid().currentIndex(), model().index(1, 6));
    for (int row = 2; row <= 3; ++row) {
        QCOMPARE(cell(6, row), QStringLiteral("no"));
        QCOMPARE(cell(7, row), QStringLiteral("no"));
    }
    QCOMPARE(cell(2, 2), QStringLiteral("2015/03/06"));

    // Space toggles the current flag: setting Always also empties the row's date, but clearing it
    // does not bring the date back.
    QTest::keyClick(&grid(), Qt::Key_Space);
    QCOMPARE(cell(6, 2), QStringLiteral("yes"));
    QCOMPARE(cell(2, 2), QString());
    QTest::keyClick(&grid(), Qt::Key_Space);
    QCOMPARE(cell(6, 2), QStringLiteral("no"));
    // No typed text anywhere but the number.
    QTest::keyClicks(&grid(), QStringLiteral("12"));
    QCOMPARE(cell(6, 2), QStringLiteral("no"));
}

// Space toggles the current flag, so the user must see which one it is.
void tst_numberlisteditor::flags_currentCellShowsTheFocusFrame() {
    click(1, 2);
    const QImage plain = renderedCell(6, 2);
    for (int step = 0; step < 5; ++step)
        QTest::keyClick(&grid(), Qt::Key_Tab);
    QCOMPARE(grid().currentIndex(), model().index(1, 6));
    QVERIFY(grid().hasFocus());
    const QImage current = renderedCell(6, 2);
    // The frame runs along all four edges of the cell.
    const int w = current.width();
    const int h = current.height();
    for (const QPoint edge :
         {QPoint(1, h / 2), QPoint(w - 2, h / 2), QPoint(w / 2, 1), QPoint(w / 2, h - 2)}) {
        QVERIFY2(current.pixel(edge) != plain.pixel(edge),
                 qPrintable(QStringLiteral("%1,%2").arg(edge.x()).arg(edge.y())));
    }
    QCOMPARE(cell(6, 2), QStringLiteral("no"));
}

void tst_numberlisteditor::keys_neverMakeTheSerialsCurrent_data() {
    // Key names are space-separated. An entry "click:N" clicks the serial of row N instead of
    // sending a key.
    QTest::addColumn<QPoint>("start"); // (column, row); column 0 for no current cell
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QPoint>("current");
    QTest::newRow("Left from the number stays") << QPoint(1, 3) << "Left" << QPoint(1, 3);
    QTest::newRow("Home goes to the number") << QPoint(4, 3) << "Home" << QPoint(1, 3);
    QTest::newRow("Ctrl+Home goes to the first number")
        << QPoint(4, 3) << "Ctrl+Home" << QPoint(1, 1);
    QTest::newRow("Tab from Delete goes to the next number")
        << QPoint(7, 3) << "Tab" << QPoint(1, 4);
    QTest::newRow("Shift+Tab from the number goes to the Delete above")
        << QPoint(1, 3) << "Shift+Backtab" << QPoint(7, 2);
    QTest::newRow("Shift+Tab in the number's editor goes to the Delete above")
        << QPoint(1, 3) << "F2 Shift+Backtab" << QPoint(7, 2);
    QTest::newRow("Tab into the grid gives the first number")
        << QPoint(0, 0) << "Tab" << QPoint(1, 1);
    QTest::newRow("a click on a serial leaves the current cell")
        << QPoint(4, 3) << "click:5" << QPoint(4, 3);
}

// Real keys to whatever holds the focus: the grid, its editor, or the last
// button before the grid when no cell is current yet. Shift+Tab comes from
// the keyboard as Backtab.
void tst_numberlisteditor::keys_neverMakeTheSerialsCurrent() {
    QFETCH(QPoint, start);
    QFETCH(QString, keys);
    QFETCH(QPoint, current);
    m_window->link().PasswordCheck.EnableOperations();
    if (start.x() == 0)
        button("btn7").setFocus(Qt::OtherFocusReason);
    else
        click(start.x(), start.y());
    for (const QString& name : keys.split(u' ')) {
        if (name.startsWith(QLatin1String("click:"))) {
            // Column 0 is the serial column; the click must leave the current cell where it was.
            click(0, name.mid(6).toInt());
            continue;
        }
        // Only the first key of each parsed sequence is sent, to the widget that has the focus at
        // that moment.
        const QKeyCombination key = QKeySequence::fromString(name)[0];
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    }
    // Expected points use 1-based rows, hence current.y() - 1.
    QCOMPARE(grid().currentIndex(), model().index(current.y() - 1, current.x()));
}

// Typed past its cell's width, the editor neither grows nor moves.
void tst_numberlisteditor::numberEditor_keepsToItsCell() {
    click(1, 2);
    QTest::keyClick(&grid(), Qt::Key_F2);
    // F2 opens the number's editor, which takes the focus.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    const QString number = QStringLiteral("+86138001380001234567890123");
    // The check only means something if the number really is wider than the cell.
    QVERIFY(editor->fontMetrics().horizontalAdvance(number) > cellRect(1, 2).width());
    for (const QChar c : number) {
        QTest::keyClick(editor, c.toLatin1());
        // The editor is a child of the viewport, so its geometry is compared with the cell's
        // viewport rectangle after every key.
        QCOMPARE(editor->geometry(), cellRect(1, 2));
    }
    QCOMPARE(editor->text(), number);
}

void tst_numberlisteditor::columnToggles_allRowsEitherWay() {
    QFETCH(bool, legacy);
    const BuildProfile& profile = WindowProbe::profile(legacy);
    open(profile);
    m_window->link().PasswordCheck.EnableOperations();
    // The model has one row per number entry of the chosen profile, and every column check below
    // spans all of them.
    const int last = profile.numberEntries;
    QCOMPARE(model().rowCount(), last);
    setCell(1, 7, QStringLiteral("13800000007"));
    setCell(2, 7, QStringLiteral("2015/03/06"));
    // Row 5 starts with Always set, so btn6 is seen to set every row to "yes" rather than invert
    // each row.
    setCell(6, 5, QStringLiteral("yes"));
    auto column = [this, last](int c) {
        QStringList texts;
        for (int row = 1; row <= last; ++row)
            texts << cell(c, row);
        return texts;
    };
    const QStringList yes(last, QStringLiteral("yes"));
    const QStringList no(last, QStringLiteral("no"));

    QTest::mouseClick(&button("btn6"), Qt::LeftButton);
    QCOMPARE(column(6), yes);
    QCOMPARE(column(7), no);
    // The column toggle keeps row 7's date, unlike a click on one flag cell.
    QCOMPARE(cell(2, 7), QStringLiteral("2015/03/06"));
    QTest::mouseClick(&button("btn6"), Qt::LeftButton);
    QCOMPARE(column(6), no);
    QTest::mouseClick(&button("btn7"), Qt::LeftButton);
    QCOMPARE(column(7), yes);
    QCOMPARE(column(6), no);

    // The clear leaves the toggles' own states: the next clicks go on from them.
    button("btn11").click();
    QCOMPARE(column(1), QStringList(last, QString()));
    QCOMPARE(column(2), QStringList(last, QString()));
    QCOMPARE(column(7), no);
    QTest::mouseClick(&button("btn7"), Qt::LeftButton);
    QCOMPARE(column(7), no);
    QTest::mouseClick(&button("btn6"), Qt::LeftButton);
    QCOMPARE(column(6), yes);
}

void tst_numberlisteditor::colours_outOfRangeOnGreen_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("green");
    // Only a field above its maximum turns the cell green. Month 13, day 32, hour 24 and minute 60
    // do. Impossible days like 30 February, zero or negative months, letters and cut-short dates
    // do not.
    QTest::newRow("month 13") << 2 << "2015/13/01" << true;
    QTest::newRow("day 32") << 4 << "2015/12/32" << true;
    QTest::newRow("hour 24") << 3 << "24:00" << true;
    QTest::newRow("minute 60") << 5 << "23:60" << true;
    QTest::newRow("30 February") << 2 << "2015/02/30" << false;
    QTest::newRow("month 0") << 4 << "2015/00/10" << false;
    QTest::newRow("negative month") << 2 << "2015/-1/10" << false;
    QTest::newRow("midnight") << 3 << "00:00" << false;
    QTest::newRow("letters for a time") << 5 << "ab:cd" << false;
    QTest::newRow("date cut short") << 2 << "2015/1" << false;
    // The same text in the number column is not coloured, so only date and time columns are
    // checked.
    QTest::newRow("number column") << 1 << "2015/13/01" << false;
    QTest::newRow("serial") << 0 << "2" << false;
}

void tst_numberlisteditor::colours_outOfRangeOnGreen() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, green);
    // The serial column is left as the grid filled it.
    if (column > 0)
        setCell(column, 2, text);
    // Pixel (2, 2) lies inside the cell's background, clear of the grid lines.
    const QColor ground = renderedCell(column, 2).pixelColor(2, 2);
    QCOMPARE(ground == MoneyGreen, green);
    const QImage header = grid().horizontalHeader()->grab().toImage();
    const int x = grid().horizontalHeader()->sectionViewportPosition(column) + 3;
    // The header over the same column must never be painted green.
    QVERIFY(header.pixelColor(x, 3) != MoneyGreen);
}

namespace {

// The box around every pixel that differs from the cell's corner.
QRect inkBox(const QImage& image) {
    // The corner pixel is taken as background. The outermost ring of pixels is skipped so that
    // grid or frame lines at the edges do not count as ink.
    const QColor ground = image.pixelColor(1, 1);
    QRect box;
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            if (image.pixelColor(x, y) != ground)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

void verifyCentred(const QImage& image, const char* what) {
    const QRect ink = inkBox(image);
    QVERIFY2(!ink.isEmpty(), what);
    // For a 100×20 image with ink from (40, 5) to (59, 14), both centres are (50, 10), giving an
    // offset of 0; up to 1.5 pixels either way passes.
    const QPointF offset = QRectF(ink).center() - QRectF(image.rect()).center();
    QVERIFY2(qAbs(offset.x()) <= 1.5 && qAbs(offset.y()) <= 1.5, what);
}

} // namespace

void tst_numberlisteditor::drawing_centredAndFlagsAsBoxes() {
    setCell(1, 2, QStringLiteral("13800000002"));
    setCell(6, 2, QStringLiteral("yes"));
    // Only lowercase "yes" ticks the box. "YES" and an empty cell must render exactly like row 1's
    // empty box.
    setCell(6, 3, QStringLiteral("YES"));
    setCell(6, 4, QString());
    verifyCentred(renderedCell(1, 2), "number");
    verifyCentred(renderedCell(0, 2), "serial");
    QHeaderView* header = grid().horizontalHeader();
    const QRect section(header->sectionViewportPosition(1), 0, header->sectionSize(1),
                        header->height());
    // The header section is trimmed by 2 pixels on each side so that its separator lines are not
    // taken as ink.
    verifyCentred(header->grab(section.adjusted(2, 2, -2, -2)).toImage(), "header");

    const QImage ticked = renderedCell(6, 2);
    const QImage empty = renderedCell(6, 1);
    verifyCentred(ticked, "ticked box");
    verifyCentred(empty, "empty box");
    QVERIFY(ticked != empty);
    QCOMPARE(renderedCell(6, 3), empty);
    QCOMPARE(renderedCell(6, 4), empty);
    verifyCentred(renderedCell(7, 1), "empty box, Delete");
    // The current flag cell is not highlighted.
    grid().setCurrentIndex(model().index(1, 6));
    // Without the focus there is no focus frame, so any difference from the ticked rendering would
    // come from a highlight.
    grid().clearFocus();
    QCOMPARE(renderedCell(6, 2), ticked);
}

void tst_numberlisteditor::wheel_onTabScrollsOneRow_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("over");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("rows");
    // Row 11 is the top row in view: one row down scrolls it out.
    QTest::newRow("grid focused, over the date picker, its cell scrolls out")
        << "grid"
        << "picker" << 2 << 11 << -120 << 1;
    QTest::newRow("grid focused, over the time picker, its cell scrolls out")
        << "grid"
        << "picker" << 3 << 11 << -120 << 1;
    QTest::newRow("grid focused, over the picker, up") << "grid"
                                                       << "picker" << 4 << 12 << 120 << -1;
    QTest::newRow("picker focused, over the picker") << "picker"
                                                     << "picker" << 2 << 12 << -120 << 1;
    QTest::newRow("picker focused, over the grid") << "picker"
                                                   << "grid" << 2 << 12 << -120 << 1;
    QTest::newRow("picker focused, a fine step") << "picker"
                                                 << "grid" << 3 << 12 << -15 << 1;
    QTest::newRow("picker focused, a big step") << "picker"
                                                << "picker" << 5 << 12 << -480 << 1;
    QTest::newRow("picker focused, up") << "picker"
                                        << "picker" << 2 << 12 << 120 << -1;
    QTest::newRow("button focused, over the button") << "button"
                                                     << "button" << 2 << 12 << -120 << 1;
    QTest::newRow("button focused, over the picker") << "button"
                                                     << "picker" << 3 << 12 << -120 << 1;
}

// Real wheel events, to the widget under the cursor: a picker never takes
// the focus from the wheel nor steps its value, and the cell it stands over,
// empty, is written only when a picker the user clicked into is left.
void tst_numberlisteditor::wheel_onTabScrollsOneRow() {
    QFETCH(QString, focus);
    QFETCH(QString, over);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, delta);
    QFETCH(int, rows);
    QScrollBar* bar = grid().verticalScrollBar();
    // With the bar at 10, row 11 is the top row in view, and rows 11 and 12 are where the pickers
    // are opened.
    bar->setValue(10);
    click(column, row);
    QDateTimeEdit& p = picker(column);
    QCOMPARE(p.geometry(), cellInParent(column, row));
    const QString held = p.text();
    m_window->link().PasswordCheck.EnableOperations();
    if (focus == QLatin1String("picker"))
        clickInto(p);
    else if (focus == QLatin1String("button"))
        button("btn10").setFocus();
    QWidget* const focused = QApplication::focusWidget();
    QWidget& under = over == QLatin1String("picker") ? static_cast<QWidget&>(p)
                     : over == QLatin1String("grid") ? *grid().viewport()
                                                     : button("btn10");
    // The wheel event goes to the widget under the given point, not to the focus widget.
    WindowProbe::wheel(under, QPoint(4, 4), delta);

    QCOMPARE(QApplication::focusWidget(), focused);
    QCOMPARE(bar->value(), 10 + rows);
    QCOMPARE(grid().currentIndex(), model().index(row - 1, column));
    QCOMPARE(p.text(), held);
    // The picker is shown only while its whole cell lies inside the viewport, and then it sits
    // exactly over it.
    const bool inView = grid().viewport()->rect().contains(cellRect(column, row));
    QCOMPARE(p.isVisible(), inView);
    if (inView)
        QCOMPARE(p.geometry(), cellInParent(column, row));
    QCOMPARE(cell(column, row), QString());
    clickAway();
    // Leaving writes the picker's value only when the user had clicked into it; otherwise the
    // empty cell stays empty.
    QCOMPARE(cell(column, row), focus == QLatin1String("picker") ? held : QString());
}

void tst_numberlisteditor::wheel_overFocusedGridKeepsCurrentCell() {
    click(1, 2);
    QVERIFY(grid().hasFocus());
    // The wheel over the focused grid scrolls it but leaves row 2's number current and toggles no
    // flag.
    WindowProbe::wheel(*grid().viewport(), cellRect(1, 2).center(), -120);
    QVERIFY(grid().verticalScrollBar()->value() > 0);
    QCOMPARE(grid().currentIndex(), model().index(1, 1));
    QCOMPARE(cell(6, 2), QStringLiteral("no"));
}

void tst_numberlisteditor::keys_afterWheel_editTheCellInView_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("Space on Always") << 6 << "Space"
                                     << "yes";
    QTest::newRow("Space on Delete") << 7 << "Space"
                                     << "yes";
    // Typing on the number starts an editor that replaces the old text, so "999" remains.
    QTest::newRow("typed number") << 1 << "9 9 9 Return"
                                  << "999";
    // F2 keeps the text and End moves to its end, so "+4930555778" plus "0" gives "+49305557780".
    QTest::newRow("F2 on the number") << 1 << "F2 End 0 Return"
                                      << "+49305557780";
}

// Row 2 is current and the wheel, over the focused grid, has scrolled it out
// of view: the key's change shows on the current cell, which is in view.
void tst_numberlisteditor::keys_afterWheel_editTheCellInView() {
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    setCell(1, 2, QStringLiteral("+4930555778"));
    setCell(2, 2, QStringLiteral("2015/03/06"));
    click(1, 2);
    // Each Tab moves one column right from the number, so column - 1 Tabs make the wanted column
    // current.
    for (int c = 1; c < column; ++c)
        QTest::keyClick(&grid(), Qt::Key_Tab);
    const QModelIndex current = model().index(1, column);
    QCOMPARE(grid().currentIndex(), current);
    for (int notch = 0; notch < 4; ++notch)
        WindowProbe::wheel(*grid().viewport(), QPoint(20, 40), -120);
    QVERIFY(!grid().viewport()->rect().intersects(cellRect(column, 2)));

    for (const QString& name : keys.split(u' ')) {
        const QKeyCombination key = QKeySequence::fromString(name)[0];
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    }
    // Return commits once the editor has had the key.
    QTRY_COMPARE(cell(column, 2), text);
    QCOMPARE(grid().currentIndex(), current);
    // The edit also brings the current cell back into view.
    QVERIFY(grid().viewport()->rect().intersects(cellRect(column, 2)));
}

QTEST_MAIN(tst_numberlisteditor)
#include "tst_numberlisteditor.moc"
