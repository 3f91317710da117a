#include "WindowProbe.h"
#include "window/TForm1.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

// Renders both windows on every tab to PNG files for a look by eye, and
// checks what a look would catch first: captions cut by their controls.
class tst_windowrender : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { WindowProbe::useProgramStyle(); }
    void everyTab_rendersWithCaptionsWhole_data() { WindowProbe::addProfileRows(); }
    void everyTab_rendersWithCaptionsWhole();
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

QTEST_MAIN(tst_windowrender)
#include "tst_windowrender.moc"
