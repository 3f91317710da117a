/*
 * Drives the settings window TForm1 through QtTest the way a user would, then checks the grid
 * "strngrd_write", its six combo boxes and where the focus ends up. init builds and shows a fresh
 * window for every test function and data row, and cleanup destroys it, so no edits carry from one
 * case to the next. initTestCase sets the program's style and the GBK code page once, before any
 * window exists. The helpers address cells as (column, row) with rows counted from 1. clickCell
 * and goTo set the current cell, and pressKeys and type send key events to whichever widget holds
 * the focus.
 */
#include "WindowProbe.h"
#include "device/AnsiCodePage.h"
#include "device/DeviceLink.h"
#include "window/TForm1.h"

#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include <memory>

using WindowProbe::find;

namespace {

// The order here sets the order of comboIndexes, and combos_coverTheirCellsAfterSidewaysScroll
// pairs it by position with rows 3, 4, 8, 9, 11 and 12.
const char* const ComboNames[] = {"cbb1", "cbb2", "cbb4", "cbb3", "cbb10", "cbb12"};

// Repeats the six-character sample and cuts it to exactly the count asked for: chinese(20) grows
// to 24 characters and keeps 20. Every character is one QChar and two GBK bytes, so chinese(20) is
// 40 bytes. A count of zero or less gives an empty string.
QString chinese(int characters) {
    const QString some = QStringLiteral(u"中文报警内容");
    QString text;
    while (text.size() < characters)
        text += some;
    return text.left(characters);
}

} // namespace

// The settings table as a user edits it: keys and clicks on the shown
// window, texts counted in the GBK code page.
class tst_settingseditor : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls initTestCase once, calls init and cleanup around every function and data row,
    // and runs each X_data before X to fill its rows.
    void initTestCase();
    void init();
    void cleanup();

    void typing_followsTheRowRules_data();
    void typing_followsTheRowRules();
    void keys_neverChangeAChoice();
    void combo_leftForAnotherControl_writesItsText();
    void combos_coverTheirCellsAfterSidewaysScroll();
    void keys_neverMakeTheLabelsCurrent_data();
    void keys_neverMakeTheLabelsCurrent();
    void longText_cutAtItsCellsEdge_data();
    void longText_cutAtItsCellsEdge();
    void editor_keepsToItsCellWhileTyping();
    void header_skyBlueWithCentredText();
    void wheel_overComboScrollsAndNeverChangesIt_data();
    void wheel_overComboScrollsAndNeverChangesIt();
    void keys_afterWheel_editTheCellInView_data();
    void keys_afterWheel_editTheCellInView();

private:
    // Rows are 1-based and mapped to the model's 0-based rows. Columns pass straight through: 0 is
    // the label, 1 the value, 2 the description.
    QModelIndex index(int column, int row) const { return m_grid->model()->index(row - 1, column); }
    QString cell(int column, int row) const { return index(column, row).data().toString(); }
    // Gives 0 when the grid has no current index.
    int currentRow() const { return m_grid->currentIndex().row() + 1; }
    QList<int> comboIndexes() const;
    QStringList contents() const;
    void clickCell(int column, int row);
    void goTo(int column, int row);
    void pressKeys(const QString& names);
    void type(const QString& text);

    // Owns the window. m_grid points into it and is looked up again in every init.
    std::unique_ptr<TForm1> m_window;
    QTableView* m_grid = nullptr;
};

void tst_settingseditor::initTestCase() {
    WindowProbe::useProgramStyle();
    // Chosen before any window is built, so the byte counts in the data rows are GBK counts.
    AnsiCodePage::select(QStringLiteral("GBK"));
}

void tst_settingseditor::init() {
    m_window = std::make_unique<TForm1>(BuildProfile::quillon());
    m_window->show();
    m_window->activateWindow();
    // Fails the case early if the window never becomes active, because later key events go to
    // QApplication::focusWidget().
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_grid = find<QTableView>(*m_window, "strngrd_write");
}

void tst_settingseditor::cleanup() {
    m_window.reset();
}

// A snapshot taken before and compared after an action proves that no combo choice changed.
QList<int> tst_settingseditor::comboIndexes() const {
    QList<int> indexes;
    for (const char* name : ComboNames)
        indexes << find<QComboBox>(*m_window, name)->currentIndex();
    return indexes;
}

// The value column of all 22 rows.
QStringList tst_settingseditor::contents() const {
    QStringList texts;
    for (int row = 1; row <= 22; ++row)
        texts << cell(1, row);
    return texts;
}

// visualRect is in viewport coordinates, which is what the viewport click expects.
void tst_settingseditor::clickCell(int column, int row) {
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {},
                      m_grid->visualRect(index(column, row)).center());
}

// From the first row down by keys, passing over the combo boxes.
void tst_settingseditor::goTo(int column, int row) {
    // Every route starts from the same click, then takes row - 1 Down presses. Column 2 takes one
    // Right. Column 0 is never reached, so the QCOMPARE fails if it is asked for.
    clickCell(1, 1);
    for (int r = 1; r < row; ++r)
        QTest::keyClick(m_grid, Qt::Key_Down);
    if (column == 2)
        QTest::keyClick(m_grid, Qt::Key_Right);
    QCOMPARE(m_grid->currentIndex(), index(column, row));
}

void tst_settingseditor::pressKeys(const QString& names) {
    // Only these three names are known. SkipEmptyParts means an empty string sends no key at all.
    static const QHash<QString, Qt::Key> keys = {
        {QStringLiteral("F2"), Qt::Key_F2},
        {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("Home"), Qt::Key_Home},
    };
    for (const QString& name : names.split(u' ', Qt::SkipEmptyParts))
        QTest::keyClick(QApplication::focusWidget(), keys.value(name));
}

// One key event per character, carrying its text, to whatever holds the
// focus, as a keyboard or an input method delivers them; '\b' is Backspace.
void tst_settingseditor::type(const QString& text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        QWidget* target = QApplication::focusWidget();
        // A high surrogate with a character after it is sent together with that character as one
        // event. "1\U0001F600" is three QChars and becomes two events.
        const bool pair = text[at].isHighSurrogate() && at + 1 < text.size();
        const QString character = text.mid(at, pair ? 2 : 1);
        if (pair)
            ++at;
        // The key code is the upper-cased first code point, so 'a' sends Qt::Key_A, while the
        // event text keeps the original case.
        if (character == u"\b")
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(character.toUpper().toUcs4()[0]),
                                character, Qt::NoModifier);
    }
}

// Here a row comes before its column, unlike in the helpers. A null "imported" leaves the cell
// untouched, a null "pasted" skips Ctrl+V, and "rowAfter" is the current row once Return has
// closed the editor.
void tst_settingseditor::typing_followsTheRowRules_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("imported");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("rowAfter");

    // A null string, unlike the literal "", makes isNull() true in the test.
    const QString none;
    const QString fifty = QStringLiteral("0123456789").repeated(5);
    // 4 × 10 + 5 = 45 single-byte characters. left(40) ends just after the fourth "abcdefghi ".
    const QString imported = QStringLiteral("abcdefghi ").repeated(4) + QStringLiteral("KLMNO");
    const QString a39 = QString(39, u'a');

    QTest::newRow("password: four digits end on row 2")
        << 1 << 1 << none << none << "1234" << none << "1234" << 2;
    QTest::newRow("auto arm: a letter vanishes")
        << 7 << 1 << none << none << "a" << none << "" << 7;
    QTest::newRow("auto arm: two digits and a letter")
        << 7 << 1 << none << none << "12a" << none << "12" << 8;
    QTest::newRow("auto arm: a letter before digits stays") << 7 << 1 << "5"
                                                            << "F2 Home"
                                                            << "a" << none << "a5" << 7;
    QTest::newRow("SIM number: 22 digits") << 2 << 1 << none << none << "1234567890123456789012"
                                           << none << "1234567890123456789012" << 3;
    QTest::newRow("server port: letters, on at the fifth")
        << 19 << 1 << none << none << "abcde" << none << "abcde" << 20;
    QTest::newRow("alarm text: a 50-character paste keeps 40")
        << 5 << 1 << none << "F2" << none << fifty << fifty.left(40) << 6;
    QTest::newRow("GPRS password: the last row goes back")
        << 22 << 1 << none << none << "abcdefghijklmnop" << none << "abcdefghijklmnop" << 21;
    // 1 + 2 = 3 bytes. The double-byte character is dropped whole and the row stays 1.
    QTest::newRow("password: a double-byte last character goes whole")
        << 1 << 1 << none << none << QString::fromUtf8("1中") << none << "1" << 1;
    // 1 + 1 + 2 = 4 bytes reaches the password's length, so the row moves on even though only "12"
    // stays.
    QTest::newRow("password: two digits and a double-byte character reach 4 bytes")
        << 1 << 1 << none << none << QString::fromUtf8("12中") << none << "12" << 2;
    QTest::newRow("password: a surrogate pair goes whole")
        << 1 << 1 << none << none << QString::fromUtf8("1\U0001F600") << none << "1" << 1;
    QTest::newRow("alarm text: GBK reaches the cap at 20 characters")
        << 5 << 1 << none << none << chinese(20) << none << chinese(20) << 6;
    // 39 + 2 = 41 bytes in 40 characters, all of which stay.
    QTest::newRow("alarm text: the cut keeps 40 characters of 41 bytes")
        << 5 << 1 << a39 << "F2 End" << QString::fromUtf8("中") << none
        << a39 + QString::fromUtf8("中") << 6;
    // One Backspace at the end of the 45 characters leaves 40, not 44.
    QTest::newRow("alarm text: an imported overlong cell is cut at its first change")
        << 5 << 1 << imported << "F2 End"
        << "\b" << none << imported.left(40) << 6;
    // Row 3 is the row of cbb1 and row 9 that of cbb3.
    QTest::newRow("DIN1 type: typing over the combo empties the cell")
        << 3 << 1 << "1:NO" << none << "x" << none << "" << 4;
    QTest::newRow("relay authorization: typing over the combo empties the cell")
        << 9 << 1 << none << none << "x" << none << "" << 10;
    QTest::newRow("description: takes no text")
        << 5 << 2 << none << none << "Dx" << none << "Up to 40 characters" << 5;
}

// After the keys the editor is closed by Return: what it shows must be what
// the rules left in the cell. The combos keep their items throughout.
void tst_settingseditor::typing_followsTheRowRules() {
    // Steps run in a fixed order: import, snapshot the combos, move, press named keys, type,
    // paste, and Return.
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, imported);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, cell);
    QFETCH(int, rowAfter);

    // Written through the model before goTo, so the editor opens on the imported text. The combo
    // snapshot comes after it, so only the edit counts.
    if (!imported.isNull())
        m_grid->model()->setData(index(column, row), imported);
    const QList<int> choices = comboIndexes();
    goTo(column, row);
    pressKeys(keys);
    type(typed);
    if (!pasted.isNull()) {
        QGuiApplication::clipboard()->setText(pasted);
        // Ctrl+V goes to the open editor, which pastes the clipboard text set just before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Retried until the editor has closed and handed the focus back to the grid.
    QTRY_COMPARE(QApplication::focusWidget(), m_grid);

    // this-> is needed because the fetched QString named cell hides the helper.
    QCOMPARE(this->cell(column, row), cell);
    QCOMPARE(currentRow(), rowAfter);
    QCOMPARE(m_grid->currentIndex().column(), column);
    QCOMPARE(comboIndexes(), choices);
}

// Down onto a choice row used to hand the focus to its combo, and the next
// Down changed the choice unseen.
void tst_settingseditor::keys_neverChangeAChoice() {
    auto* cbb1 = find<QComboBox>(*m_window, "cbb1");
    // Index 0 gives the text "0:NC ", trailing space included.
    cbb1->setCurrentIndex(0);
    const QList<int> choices = comboIndexes();
    clickCell(1, 1);
    // Every Down must move by exactly one row, including the combo rows 3, 4, 8, 9, 11 and 12.
    for (int row = 2; row <= 22; ++row) {
        QTest::keyClick(m_grid, Qt::Key_Down);
        QCOMPARE(currentRow(), row);
    }
    // These keys go to whichever widget holds the focus, so a combo that had taken the focus would
    // get them.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_PageDown})
        QTest::keyClick(QApplication::focusWidget(), key);
    QCOMPARE(QApplication::focusWidget(), m_grid);
    QCOMPARE(comboIndexes(), choices);
    QCOMPARE(cbb1->currentText(), QStringLiteral("0:NC "));
}

void tst_settingseditor::combo_leftForAnotherControl_writesItsText() {
    auto* cbb4 = find<QComboBox>(*m_window, "cbb4");
    QTest::mouseClick(cbb4, Qt::LeftButton);
    QAbstractItemView* list = cbb4->view();
    QTRY_VERIFY(list->isVisible());
    // Row 8 is the cell under cbb4.
    QCOMPARE(cell(1, 8), QString());

    const QRect item = list->visualRect(list->model()->index(1, 0));
    // The pointer is moved onto the item before it is clicked, as a mouse would be.
    QTest::mouseMove(list->viewport(), item.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(cbb4->currentText(), QStringLiteral("1:Arm"));
    QCOMPARE(QApplication::focusWidget(), cbb4);
    // While cbb4 keeps the focus, the new choice is not yet in the cell.
    QCOMPARE(cell(1, 8), QString());

    // Clicking another cell takes the focus away from cbb4, and only then is "1:Arm" written to
    // row 8.
    clickCell(1, 1);
    QCOMPARE(cell(1, 8), QStringLiteral("1:Arm"));
    QCOMPARE(cbb4->currentIndex(), 1);
}

void tst_settingseditor::combos_coverTheirCellsAfterSidewaysScroll() {
    // The window's grid is wide enough for its columns; a narrower one scrolls.
    m_grid->setFixedWidth(500);
    QScrollBar* bar = m_grid->horizontalScrollBar();
    // Retried because the scroll range is set only after the new width has been laid out.
    QTRY_VERIFY(bar->maximum() > 0);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QVERIFY(bar->value() > 0);
    // Paired by position with ComboNames.
    const int rows[] = {3, 4, 8, 9, 11, 12};
    for (int c = 0; c < 6; ++c) {
        const QWidget* combo = find<QComboBox>(*m_window, ComboNames[c]);
        // Each combo's geometry must equal its cell's viewport rectangle after the scroll.
        QTRY_COMPARE(combo->geometry(), m_grid->visualRect(index(1, rows[c])));
    }
}

void tst_settingseditor::keys_neverMakeTheLabelsCurrent_data() {
    // QPoint x is the column and y the row. A null focus means no control is focused after the
    // click.
    QTest::addColumn<QPoint>("start");  // (column, row) clicked first
    QTest::addColumn<QString>("focus"); // a control given the focus then, or none
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<QString>("focusAfter");
    const QString none;
    const QString grid = QStringLiteral("strngrd_write");
    QTest::newRow("Left from a value stays")
        << QPoint(1, 5) << none << "Left" << QPoint(1, 5) << grid;
    QTest::newRow("Home goes to the value")
        << QPoint(2, 5) << none << "Home" << QPoint(1, 5) << grid;
    QTest::newRow("Ctrl+Home goes to the first value")
        << QPoint(2, 5) << none << "Ctrl+Home" << QPoint(1, 1) << grid;
    QTest::newRow("a click on a label leaves the current cell")
        << QPoint(1, 5) << none << "click:7" << QPoint(1, 5) << grid;
    // Tab gives cbb1 the focus, and cbb1's cell (1, 3) becomes current.
    QTest::newRow("Tab leaves the grid for the first combo")
        << QPoint(1, 5) << none << "Tab" << QPoint(1, 3) << "cbb1";
    QTest::newRow("Tab in the cell editor leaves the grid")
        << QPoint(1, 5) << none << "F2 Tab" << QPoint(1, 3) << "cbb1";
    QTest::newRow("Shift+Tab in the cell editor leaves the grid")
        << QPoint(1, 5) << none << "F2 Shift+Backtab" << QPoint(1, 5) << "btn17";
    QTest::newRow("Tab from a combo goes to the next combo") << QPoint(1, 5) << "cbb1"
                                                             << "Tab" << QPoint(1, 4) << "cbb2";
    QTest::newRow("Shift+Tab from the first combo goes to the last button")
        << QPoint(1, 5) << "cbb1"
        << "Shift+Backtab" << QPoint(1, 3) << "btn17";
    // cbb9 is not one of the six grid combos, so the current cell stays on cbb12's row 12.
    QTest::newRow("Tab from the last combo goes round to the port box")
        << QPoint(1, 5) << "cbb12"
        << "Tab" << QPoint(1, 12) << "cbb9";
}

// Real keys to whatever holds the focus; Shift+Tab comes from the keyboard
// as Backtab. The grid is out of the Tab order: Tab never walks its cells.
// A combo that takes the focus makes its own cell the current one.
void tst_settingseditor::keys_neverMakeTheLabelsCurrent() {
    QFETCH(QPoint, start);
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(QPoint, current);
    QFETCH(QString, focusAfter);
    m_window->link().PasswordCheck.EnableOperations();
    clickCell(start.x(), start.y());
    if (!focus.isNull())
        find<QWidget>(*m_window, qPrintable(focus))->setFocus(Qt::OtherFocusReason);
    const QList<int> choices = comboIndexes();
    // Each name is either "click:N", which clicks row N's label, or a key sequence.
    for (const QString& name : keys.split(u' ')) {
        if (name.startsWith(QLatin1String("click:"))) {
            clickCell(0, name.mid(6).toInt());
            continue;
        }
        // Parses names such as "Ctrl+Home" or "Shift+Backtab" into a key and its modifiers. Only
        // the first combination is used.
        const QKeyCombination key = QKeySequence::fromString(name)[0];
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    }
    QCOMPARE(m_grid->currentIndex(), index(current.x(), current.y()));
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    QCOMPARE(comboIndexes(), choices);
}

void tst_settingseditor::longText_cutAtItsCellsEdge_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("a value") << 1 << 5;
    QTest::newRow("an imported description") << 2 << 5;
}

// Drawn from the left as far as the cell goes, never shortened to an
// ellipsis, and nothing of it past the grid line.
void tst_settingseditor::longText_cutAtItsCellsEdge() {
    QFETCH(int, column);
    QFETCH(int, row);
    // 80 'W's, far wider than the cell.
    m_grid->model()->setData(index(column, row), QString(80, u'W'));
    const QRect cell = m_grid->visualRect(index(column, row));
    const QImage image = m_grid->viewport()->grab().toImage();
    // One pixel inside the top-left corner, before any text begins, gives the background colour.
    const QColor ground = image.pixelColor(cell.left() + 1, cell.top() + 1);
    // True if any pixel in columns left..right, between the cell's top and bottom lines, differs
    // from the background.
    auto inkIn = [&](int left, int right) {
        for (int x = left; x <= right; ++x) {
            for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
                if (image.pixelColor(x, y) != ground)
                    return true;
            }
        }
        return false;
    };
    // The style keeps a margin of 3 pixels inside the cell; an ellipsis ends there.
    QVERIFY(inkIn(cell.right() - 2, cell.right()));
    // Text must start within 10 pixels of the left edge.
    QVERIFY(inkIn(cell.left() + 2, cell.left() + 10));
    // Two pixels past the cell's right edge, the centre row must match the top row, so no text
    // reaches past the grid line.
    QCOMPARE(image.pixelColor(cell.right() + 2, cell.center().y()),
             image.pixelColor(cell.right() + 2, cell.top() + 1));
}

// Qt's own editor widens itself with its text, over the description.
void tst_settingseditor::editor_keepsToItsCellWhileTyping() {
    goTo(1, 5);
    const QString text(39, u'W');
    // The first character starts the edit, and the editor takes the focus.
    type(text.left(1));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    const QRect cell = m_grid->visualRect(index(1, 5));
    // Without this the text would fit anyway, and the geometry checks would prove nothing.
    QVERIFY(editor->fontMetrics().horizontalAdvance(text) > cell.width());
    // Checked before each further character, so any widening shows at the keystroke that caused
    // it.
    for (int typed = 1; typed < text.size(); ++typed) {
        QCOMPARE(editor->geometry(), cell);
        type(text.mid(typed, 1));
    }
    QCOMPARE(editor->geometry(), cell);
    // 39 single-byte characters fit under the 40-byte cap, so all of them are kept.
    QCOMPARE(editor->text(), text);
}

void tst_settingseditor::header_skyBlueWithCentredText() {
    QHeaderView* header = m_grid->horizontalHeader();
    const QImage image = header->grab().toImage();
    for (int section = 0; section < 3; ++section) {
        const int left = header->sectionViewportPosition(section);
        const QRect rect(left, 0, header->sectionSize(section), header->height());
        // The first three sections must be RGB (166, 202, 240) three pixels in from their left and
        // top.
        QCOMPARE(image.pixelColor(rect.left() + 3, 3), QColor(166, 202, 240));
        QRect ink;
        // Dark pixels (lightness under 100) are gathered into a bounding box. The last two pixel
        // rows and columns are left out of the scan.
        for (int y = rect.top(); y <= rect.bottom() - 2; ++y) {
            for (int x = rect.left(); x <= rect.right() - 2; ++x) {
                if (image.pixelColor(x, y).lightness() < 100)
                    ink |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(!ink.isEmpty(), qPrintable(QString::number(section)));
        // The text's bounding box must be centred within 2 pixels of the section's centre, both
        // across and down.
        QVERIFY(qAbs(ink.center().x() - rect.center().x()) <= 2);
        QVERIFY(qAbs(ink.center().y() - rect.center().y()) <= 2);
    }
}

void tst_settingseditor::wheel_overComboScrollsAndNeverChangesIt_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("over");
    // 120 is one notch and negative scrolls down. The fine step of -15 and the four-notch -480 are
    // each expected to move exactly one row.
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("rows");
    QTest::newRow("grid focused, over cbb4") << "grid"
                                             << "cbb4" << -120 << 1;
    QTest::newRow("grid focused, over cbb1, up") << "grid"
                                                 << "cbb1" << 120 << -1;
    QTest::newRow("password box focused, over cbb3") << "edt3"
                                                     << "cbb3" << -120 << 1;
    QTest::newRow("password box focused, a fine step over cbb2") << "edt3"
                                                                 << "cbb2" << -15 << 1;
    QTest::newRow("cbb4 focused, over itself") << "cbb4"
                                               << "cbb4" << -120 << 1;
    QTest::newRow("cbb4 focused, a big step over cbb3") << "cbb4"
                                                        << "cbb3" << -480 << 1;
}

// Real wheel events, to the widget under the cursor. A combo takes the
// focus only by click; its choice and the cells stay as they were.
void tst_settingseditor::wheel_overComboScrollsAndNeverChangesIt() {
    QFETCH(QString, focus);
    QFETCH(QString, over);
    QFETCH(int, delta);
    QFETCH(int, rows);
    // The window's grid shows all its rows; a lower one scrolls.
    m_grid->setFixedHeight(250);
    QScrollBar* bar = m_grid->verticalScrollBar();
    // More than 2, so that starting from value 2 leaves room to scroll both ways.
    QTRY_VERIFY(bar->maximum() > 2);
    if (focus == QLatin1String("grid")) {
        clickCell(1, 1);
    } else if (focus == QLatin1String("edt3")) {
        QTest::mouseClick(find<QWidget>(*m_window, "edt3"), Qt::LeftButton);
    } else {
        auto* combo = find<QComboBox>(*m_window, qPrintable(focus));
        QTest::mouseClick(combo, Qt::LeftButton);
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        QTRY_VERIFY(!combo->view()->isVisible());
    }
    QWidget* const focused = QApplication::focusWidget();
    QCOMPARE(focused->objectName(), focus == QLatin1String("grid") ? "strngrd_write" : focus);
    // Set after the focusing click, so the expected value is 2 plus the rows the wheel moved.
    bar->setValue(2);
    const QList<int> choices = comboIndexes();
    const QStringList texts = contents();

    auto* combo = find<QComboBox>(*m_window, qPrintable(over));
    // The whole combo must lie inside the viewport, or the wheel would land elsewhere.
    QVERIFY(m_grid->viewport()->rect().contains(combo->geometry()));
    WindowProbe::wheel(*combo, combo->rect().center(), delta);
    QCOMPARE(comboIndexes(), choices);
    QCOMPARE(contents(), texts);
    QCOMPARE(QApplication::focusWidget(), focused);
    QCOMPARE(bar->value(), 2 + rows);
}

void tst_settingseditor::keys_afterWheel_editTheCellInView_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::newRow("typed digit, password") << 1 << ""
                                           << "5"
                                           << "5";
    // Row 5 starts as "Unauthorized door opened!", and the "!" is appended at End.
    QTest::newRow("F2, alarm text") << 5 << "F2 End"
                                    << "!"
                                    << "Unauthorized door opened!";
    QTest::newRow("typed over a choice") << 3 << ""
                                         << "x"
                                         << "";
}

// The current row is scrolled out of view by the wheel over the focused
// grid; the key's change is made where the user sees it.
void tst_settingseditor::keys_afterWheel_editTheCellInView() {
    QFETCH(int, row);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    m_grid->setFixedHeight(250);
    // More than 10, so four notches can take the current row out of view.
    QTRY_VERIFY(m_grid->verticalScrollBar()->maximum() > 10);
    // Gives the choice row some text, so that emptying it shows.
    m_grid->model()->setData(index(1, 3), QStringLiteral("0:NC "));
    goTo(1, row);
    // Twenty pixels in, inside column 0, so the wheel goes to the grid over a label rather than to
    // a combo.
    const QPoint overLabels(20, m_grid->viewport()->height() / 2);
    for (int notch = 0; notch < 4; ++notch)
        WindowProbe::wheel(*m_grid->viewport(), overLabels, -120);
    const QRect viewport = m_grid->viewport()->rect();
    // The edit must start with the current cell out of view.
    QVERIFY(!viewport.intersects(m_grid->visualRect(index(1, row))));

    pressKeys(keys);
    type(typed);
    QCOMPARE(this->cell(1, row), cell);
    // The edit brings its cell back into view, and that cell is the current one.
    QVERIFY(viewport.intersects(m_grid->visualRect(index(1, row))));
    QVERIFY(viewport.intersects(m_grid->visualRect(m_grid->currentIndex())));
}

// Creates the application and runs every private slot. The moc include supplies Q_OBJECT's code
// for a class declared in a .cpp file.
QTEST_MAIN(tst_settingseditor)
#include "tst_settingseditor.moc"
