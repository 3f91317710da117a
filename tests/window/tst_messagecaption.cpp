/*
 * Checks that the message boxes opened by three of the main window's buttons carry the expected
 * text and icon, and give the window manager a blank caption. Each data row names a button. The
 * test enables that button, starts a 10 ms polling timer and clicks the button. The polling timer
 * fires inside the box's modal loop: it finds the active box, records its text, icon and both X
 * name properties, then rejects it so the click returns. The comparisons after the click depend on
 * that record having been made while the box was open.
 */
#include "WindowProbe.h"
#include "window/TForm1.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using WindowProbe::find;

namespace {

// A property of an X window as the window manager reads it.
QByteArray windowProperty(xcb_window_t window, const char* name) {
    // The X11 native interface exists only on the xcb platform, which initTestCase requires before
    // any test here runs.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    // The atom is interned with only_if_exists off, so a name the server has not seen yet still
    // gets an atom instead of an empty reply. Both replies are malloc'd by xcb and freed by
    // std::free through the unique_ptrs.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr),
        &std::free);
    // A property the window does not have comes back with a value length of 0, giving an empty
    // QByteArray.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

} // namespace

// What the window manager is told for the program's boxes: run on X (the
// test command starts a virtual display for it), not offscreen.
class tst_messagecaption : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void boxes_tellTheWindowManagerNoCaption_data();
    void boxes_tellTheWindowManagerNoCaption();
};

void tst_messagecaption::initTestCase() {
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs an X display");
    WindowProbe::useProgramStyle();
}

void tst_messagecaption::boxes_tellTheWindowManagerNoCaption_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::newRow("plain message") << "btn8"
                                   << "COM Port error" << int(QMessageBox::NoIcon);
    QTest::newRow("confirmation") << "btn21"
                                  << "Read the GSM device basic parameters to PC software?"
                                  << int(QMessageBox::Question);
    QTest::newRow("delete warning")
        << "btn23"
        << "Warning: Thie operation will DELETE all of the historical data on GSM device! "
        << int(QMessageBox::Warning);
}

void tst_messagecaption::boxes_tellTheWindowManagerNoCaption() {
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(int, icon);
    TForm1 window(BuildProfile::quillon());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    find<QComboBox>(window, "cbb9")->setEditText(QString());
    auto* start = window.findChild<QPushButton*>(button);
    // QAbstractButton::click does nothing on a disabled button, so the button is enabled first
    // whatever state the window gave it.
    start->setEnabled(true);

    QString seenText;
    int seenIcon = -1;
    QByteArray netName, wmName;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        seenText = box->text();
        seenIcon = box->icon();
        netName = windowProperty(box->winId(), "_NET_WM_NAME");
        wmName = windowProperty(box->winId(), "WM_NAME");
        // Rejecting the box ends its modal loop, so start->click() can return and the checks below
        // can run.
        box->reject();
    });
    poll.start(10);
    start->click();

    QCOMPARE(seenText, text);
    QCOMPARE(seenIcon, icon);
    // The name property must be present and hold only whitespace. An empty or missing property
    // fails, and the raw bytes are printed on failure.
    QVERIFY2(!netName.isEmpty() && netName.trimmed().isEmpty(), netName.constData());
    // WM_NAME may be missing or whitespace; either way it must trim to nothing.
    QVERIFY2(wmName.trimmed().isEmpty(), wmName.constData());
}

QTEST_MAIN(tst_messagecaption)
#include "tst_messagecaption.moc"
