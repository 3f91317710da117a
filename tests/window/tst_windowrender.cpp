#include "WindowProbe.h"
#include "window/TForm1.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// Renders both windows on every tab to PNG files for a look by eye, and
// checks what a look would catch first: captions cut by their controls.
class tst_windowrender : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { WindowProbe::useProgramStyle(); }
    void everyTab_rendersWithCaptionsWhole_data() { WindowProbe::addProfileRows(); }
    void everyTab_rendersWithCaptionsWhole();
    void numberList_rendersEditorAtWork_data() { WindowProbe::addProfileRows(); }
    void numberList_rendersEditorAtWork();
    void settings_rendersEditorAtWork_data() { WindowProbe::addProfileRows(); }
    void settings_rendersEditorAtWork();
};

namespace {

QString plain(QString caption) {
    return caption.remove(u'&');
}

void verifyCaptionsFit(const QWidget& page) {
    for (const auto* button : page.findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        const int needed = button->fontMetrics().horizontalAdvance(plain(button->text()));
        QVERIFY2(needed + 8 <= button->width(), qPrintable(button->objectName()));
    }
    for (const auto* label : page.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(needed <= label->contentsRect().width(), qPrintable(label->objectName()));
    }
}

QString renderFile(bool legacy, const QString& what) {
    return QStringLiteral("%1/%2-%3.png")
        .arg(QStringLiteral(QUILLON_RENDER_DIR), legacy ? "quillon-legacy" : "quillon", what);
}

} // namespace

void tst_windowrender::everyTab_rendersWithCaptionsWhole() {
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
        verifyCaptionsFit(window);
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

QTEST_MAIN(tst_windowrender)
#include "tst_windowrender.moc"
