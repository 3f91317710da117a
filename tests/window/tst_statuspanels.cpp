#include "WindowProbe.h"
#include "window/PaintSpacing.h"
#include "window/ProgressBar.h"
#include "window/StatusPanels.h"

#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

// The status bar's own widgets, as a transfer drives them: what they paint,
// how often, and that the progress bar looks as the style's own.
class tst_statuspanels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { WindowProbe::useProgramStyle(); }
    void progressBar_looksAsTheStylesOwn_data();
    void progressBar_looksAsTheStylesOwn();
    void progressBar_paintsOnlyWhenTheFillMoves_data();
    void progressBar_paintsOnlyWhenTheFillMoves();
    void statusText_paintsAPageOfTextsOnce();
    void statusTextAndBar_shareTheSpellsPass();
};

namespace {

QImage grabbed(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void tst_statuspanels::progressBar_looksAsTheStylesOwn_data() {
    QTest::addColumn<int>("width");
    // The window's own bar, and bars too narrow for a pixel per step.
    QTest::newRow("window") << 681;
    QTest::newRow("narrow") << 60;
    QTest::newRow("tiny") << 12;
}

// Every position, against a plain bar in the style the program starts.
void tst_statuspanels::progressBar_looksAsTheStylesOwn() {
    QFETCH(int, width);
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget panel;
    PaintSpacing spacing(StatusPanels::PaintSpacingTime);
    ProgressBar bar(spacing, &panel);
    QProgressBar plain(&panel);
    plain.setStyle(fusion.get());
    for (QProgressBar* b : {static_cast<QProgressBar*>(&bar), &plain}) {
        b->setRange(0, 100);
        b->setTextVisible(false);
        b->setAutoFillBackground(true);
        b->resize(width, b->sizeHint().height());
    }
    for (int position = 0; position <= 100; ++position) {
        bar.setPosition(position);
        plain.setValue(position);
        QVERIFY2(grabbed(bar) == grabbed(plain), qPrintable(QString::number(position)));
    }
}

void tst_statuspanels::progressBar_paintsOnlyWhenTheFillMoves_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("paints");
    // A 50 px fill of 100 steps: 10 and 11 both end at 5 px, 12 at 6.
    QTest::newRow("same end") << 50 << 10 << 11 << 0;
    QTest::newRow("end moves a pixel") << 50 << 11 << 12 << 1;
    QTest::newRow("end moves on") << 500 << 10 << 11 << 1;
    QTest::newRow("to empty") << 500 << 10 << 0 << 1;
}

void tst_statuspanels::progressBar_paintsOnlyWhenTheFillMoves() {
    QFETCH(int, width);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, paints);
    QWidget panel;
    PaintSpacing spacing(StatusPanels::PaintSpacingTime);
    ProgressBar bar(spacing, &panel);
    bar.setRange(0, 100);
    bar.setTextVisible(false);
    bar.resize(width, bar.sizeHint().height());
    bar.setPosition(from);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    WindowProbe::settle();
    WindowProbe::PaintCount counted{&bar};
    bar.setPosition(to);
    QCOMPARE(bar.value(), to);
    QCOMPARE(counted.counts.value(&bar), 0);
    WindowProbe::settle();
    QCOMPARE(counted.counts.value(&bar), paints);
}

// A page of a read sets four texts, each in a pass of its own: the request,
// the answer's first bytes, its count and the next request. The panel shows
// each at once to whatever reads it, but paints the first that follows a
// quiet spell and then, once, the last of the rest.
void tst_statuspanels::statusText_paintsAPageOfTextsOnce() {
    StatusPanels panels(nullptr);
    panels.resize(800, StatusPanels::Height);
    panels.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panels));
    WindowProbe::settle();
    auto* panel2 = WindowProbe::find<QLabel>(panels, "statusPanel2");
    WindowProbe::PaintCount counted{panel2};
    const QString page[] = {
        QStringLiteral("Reading historical data"), QStringLiteral("Data communication"),
        QStringLiteral("Reading historical data:1/500"), QStringLiteral("Reading historical data")};
    // Posted events only, so no timer runs between the texts.
    for (const QString& text : page) {
        panels.setStatusText(text);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(panel2->text(), text);
    }
    QCOMPARE(counted.counts.value(panel2), 1);
    QTRY_COMPARE(counted.counts.value(panel2), 2);
    WindowProbe::settle();
    QCOMPARE(counted.counts.value(panel2), 2);
}

// Counts the paint passes of one window: the update requests that reach it.
class PassCount : public QObject {
public:
    explicit PassCount(QWidget& window) { window.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        passes += event->type() == QEvent::UpdateRequest;
        return false;
    }
    int passes = 0;
};

// An answer's count text and its progress come together; the next page's
// texts and progress follow within the spell. The bar waits for the spell's
// end like the text, and both are painted in one pass there, once each.
void tst_statuspanels::statusTextAndBar_shareTheSpellsPass() {
    StatusPanels panels(nullptr);
    panels.resize(800, StatusPanels::Height);
    ProgressBar& bar = panels.progressBar();
    bar.setPosition(10);
    panels.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panels));
    WindowProbe::settle();
    auto* panel2 = WindowProbe::find<QLabel>(panels, "statusPanel2");
    WindowProbe::PaintCount counted{panel2, &bar};
    PassCount window(panels);
    panels.setStatusText(QStringLiteral("Reading number list:37/375"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(window.passes, 1);
    bar.setPosition(20);
    panels.setStatusText(QStringLiteral("Read number list"));
    bar.setPosition(30);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(bar.value(), 30);
    QCOMPARE(counted.counts.value(&bar), 0);
    QCOMPARE(window.passes, 1);
    QTRY_COMPARE(counted.counts.value(&bar), 1);
    QCOMPARE(counted.counts.value(panel2), 2);
    QCOMPARE(window.passes, 2);
    WindowProbe::settle();
    QCOMPARE(counted.counts.value(&bar), 1);
    QCOMPARE(window.passes, 2);
}

QTEST_MAIN(tst_statuspanels)
#include "tst_statuspanels.moc"
