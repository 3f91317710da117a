#include "WindowProbe.h"
#include "window/TForm1.h"
#include "window/TForm7.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// Renders both windows on every tab to PNG files for a look by eye, and
// measures every fixed text against the room its control leaves it, with the
// face in use: no caption, label, header or cell text may be cut.
class tst_windowrender : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { WindowProbe::useProgramStyle(); }
    void everyTab_rendersWithTextsWhole_data() { WindowProbe::addProfileRows(); }
    void everyTab_rendersWithTextsWhole();
    void numberList_rendersEditorAtWork_data() { WindowProbe::addProfileRows(); }
    void numberList_rendersEditorAtWork();
    void settings_rendersEditorAtWork_data() { WindowProbe::addProfileRows(); }
    void settings_rendersEditorAtWork();
    void settingsGrid_columnsWholeWithoutSidewaysScroll_data() { WindowProbe::addProfileRows(); }
    void settingsGrid_columnsWholeWithoutSidewaysScroll();
    void listDialog_textsWhole();
    void historyGrid_headerAndCellsShareGround();
    void formColour_followsTheBuild_data();
    void formColour_followsTheBuild();
};

namespace {

QString plain(QString caption) {
    return caption.remove(u'&');
}

QString where(const QWidget& widget, const QString& text) {
    return widget.objectName() + QStringLiteral(": ") + text;
}

int advance(const QWidget& widget, const QString& text) {
    return widget.fontMetrics().horizontalAdvance(text);
}

// The width the style gives a cell's text: the cell less its grid line, less
// the item's text margins.
int cellRoom(const QTableView& view, const QModelIndex& index) {
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.rect = view.visualRect(index);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    const QStyle* style = view.style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &option, &view).width() - 2 * margin;
}

int headerRoom(const QHeaderView& header, int section) {
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.rect = QRect(0, 0, header.sectionSize(section), header.height());
    option.section = section;
    return header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header).width();
}

int buttonRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

// A line edit keeps a small fixed margin inside its frame on either side.
int lineEditRoom(const QLineEdit& edit) {
    constexpr int InnerMargin = 2;
    const QMargins text = edit.textMargins();
    return edit.contentsRect().width() - text.left() - text.right() - 2 * InnerMargin;
}

void verifyGrid(const QTableView& view) {
    const QAbstractItemModel& model = *view.model();
    const QHeaderView& header = *view.horizontalHeader();
    for (int c = 0; c < model.columnCount(); ++c) {
        if (view.isColumnHidden(c) || view.columnWidth(c) == 0)
            continue;
        const QString title = model.headerData(c, Qt::Horizontal).toString();
        QVERIFY2(advance(header, title) <= headerRoom(header, c), qPrintable(where(view, title)));
        for (int r = 0; r < model.rowCount(); ++r) {
            const QModelIndex index = model.index(r, c);
            const QString text = index.data().toString();
            if (!text.isEmpty() && !view.indexWidget(index))
                QVERIFY2(advance(view, text) <= cellRoom(view, index),
                         qPrintable(where(view, text)));
        }
    }
}

void verifyTextsFit(const QWidget& window) {
    for (const auto* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty())
            QVERIFY2(advance(*button, plain(button->text())) <= buttonRoom(*button),
                     qPrintable(where(*button, button->text())));
    }
    for (const auto* label : window.findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty())
            QVERIFY2(advance(*label, label->text()) <= label->contentsRect().width(),
                     qPrintable(where(*label, label->text())));
    }
    for (const auto* picker : window.findChildren<QDateTimeEdit*>()) {
        const auto* edit = picker->findChild<QLineEdit*>();
        if (picker->isVisible())
            QVERIFY2(advance(*edit, edit->text()) <= lineEditRoom(*edit),
                     qPrintable(where(*picker, edit->text())));
    }
    for (const auto* grid : window.findChildren<QTableView*>()) {
        if (grid->isVisible())
            verifyGrid(*grid);
    }
}

QString renderFile(bool legacy, const QString& what) {
    return QStringLiteral("%1/%2-%3.png")
        .arg(QStringLiteral(QUILLON_RENDER_DIR), legacy ? "quillon-legacy" : "quillon", what);
}

} // namespace

void tst_windowrender::everyTab_rendersWithTextsWhole() {
    QFETCH(bool, legacy);
    const BuildProfile& profile = WindowProbe::profile(legacy);
    TForm1 window(profile);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* pages = window.findChild<QTabWidget*>(QString::fromLatin1(legacy ? "pgc1" : "pgc"));
    QVERIFY(pages);
    const QString dir = QStringLiteral(QUILLON_RENDER_DIR);
    QVERIFY(QDir().mkpath(dir));
    for (int tab = 0; tab < pages->count(); ++tab) {
        pages->setCurrentIndex(tab);
        QTest::qWait(20);
        const QString file = QStringLiteral("%1/%2-tab%3.png")
                                 .arg(dir, legacy ? "quillon-legacy" : "quillon")
                                 .arg(tab + 1);
        QVERIFY(window.grab().save(file));
        verifyTextsFit(window);
    }
}

// A few entries as a user sees them while editing: a picker over its cell,
// ticked flags, dates out of range on green.
void tst_windowrender::numberList_rendersEditorAtWork() {
    QFETCH(bool, legacy);
    TForm1 window(WindowProbe::profile(legacy));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.findChild<QTabWidget*>()->setCurrentIndex(1);
    auto* grid = window.findChild<QTableView*>(QStringLiteral("strngrd3"));
    QAbstractItemModel* m = grid->model();
    const QStringList rows[] = {
        {"+8613800138001", "2015-03-06", "08:05", "2030-12-31", "18:00", "no", "no"},
        {"13700000002", "", "", "", "", "yes", "no"},
        {"13700000003", "2015/13/01", "24:00", "2015/12/32", "23:60", "no", "yes"},
    };
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 7; ++c)
            m->setData(m->index(r, c + 1), rows[r][c]);
    }
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(m->index(0, 2)).center());
    auto* picker = window.findChild<QDateEdit*>(QStringLiteral("dtp_startdate"));
    QVERIFY(picker->isVisible());
    QVERIFY(QDir().mkpath(QStringLiteral(QUILLON_RENDER_DIR)));
    QVERIFY(window.grab().save(renderFile(legacy, QStringLiteral("numberlist-editing"))));
    // The picker covers its cell exactly; its date must still be whole.
    const auto* text = picker->findChild<QLineEdit*>();
    QVERIFY2(text->fontMetrics().horizontalAdvance(picker->text()) < text->width(),
             qPrintable(picker->text()));
}

// A setting as a user types it: the cell editor open over its row, the
// combos over theirs, the header in sky blue.
void tst_windowrender::settings_rendersEditorAtWork() {
    QFETCH(bool, legacy);
    TForm1 window(WindowProbe::profile(legacy));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* grid = window.findChild<QTableView*>(QStringLiteral("strngrd_write"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(4, 1)).center());
    for (const QChar c : QStringLiteral("Gate opened"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QVERIFY(QApplication::focusWidget() != grid);
    QVERIFY(QDir().mkpath(QStringLiteral(QUILLON_RENDER_DIR)));
    QVERIFY(window.grab().save(renderFile(legacy, QStringLiteral("settings-editing"))));
}

// The label column stays in place and the last column ends inside the view;
// that every text still fits its column is the first test's.
void tst_windowrender::settingsGrid_columnsWholeWithoutSidewaysScroll() {
    QFETCH(bool, legacy);
    TForm1 window(WindowProbe::profile(legacy));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* grid = window.findChild<QTableView*>(QStringLiteral("strngrd_write"));
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    QVERIFY(grid->horizontalHeader()->length() <= grid->viewport()->width());
}

void tst_windowrender::listDialog_textsWhole() {
    TForm7 dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.grab().save(QStringLiteral(QUILLON_RENDER_DIR "/list-dialog.png")));
    verifyTextsFit(dialog);
}

// Sampled just inside each cell's top left corner, clear of text and lines.
void tst_windowrender::historyGrid_headerAndCellsShareGround() {
    TForm1 window(BuildProfile::quillon());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* grid = window.findChild<QTableView*>(QStringLiteral("strngrd4"));
    grid->window()->findChild<QTabWidget*>()->setCurrentIndex(2);
    QTest::qWait(20);
    const QImage image = grid->grab().toImage();
    const QPoint inside(3, 3);
    const QPoint viewport = grid->viewport()->pos();
    const QRgb header = image.pixel(grid->horizontalHeader()->pos() + inside);
    for (int column : {0, 2, 7}) {
        const QRect cell = grid->visualRect(grid->model()->index(0, column));
        QCOMPARE(image.pixel(viewport + cell.topLeft() + inside), header);
    }
}

void tst_windowrender::formColour_followsTheBuild_data() {
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("quillon, button face")
        << false << QApplication::palette().color(QPalette::Button);
    QTest::newRow("legacy, inactive caption text") << true << QColor(212, 208, 200);
}

// Below the buttons of the settings tab, where only the form shows.
void tst_windowrender::formColour_followsTheBuild() {
    QFETCH(bool, legacy);
    QFETCH(QColor, colour);
    TForm1 window(WindowProbe::profile(legacy));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto* panel = window.findChild<QWidget*>(QStringLiteral("pnl14"));
    const QPoint spot = panel->mapTo(&window, QPoint(panel->width() / 2, panel->height() - 10));
    QCOMPARE(QColor(window.grab().toImage().pixel(spot)), colour);
}

QTEST_MAIN(tst_windowrender)
#include "tst_windowrender.moc"
