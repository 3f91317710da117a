#include "FrameBytes.h"
#include "ModalAnswerer.h"
#include "WindowProbe.h"
#include "window/TForm1.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

using WindowProbe::find;

namespace {

// The far end of a pseudo-terminal: the window opens its slave by name, the
// test reads what the window sent and answers from the master.
class FarEnd {
public:
    FarEnd() {
        m_fd = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_fd >= 0 && grantpt(m_fd) == 0 && unlockpt(m_fd) == 0)
            m_name = QString::fromLocal8Bit(ptsname(m_fd));
    }
    ~FarEnd() { ::close(m_fd); }
    FarEnd(const FarEnd&) = delete;
    FarEnd& operator=(const FarEnd&) = delete;

    QString name() const { return m_name; }

    // Everything the window writes within the time, its event loop running.
    QByteArray take(int ms = 300) {
        QByteArray bytes;
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents();
            pollfd p{m_fd, POLLIN, 0};
            char buffer[512];
            if (::poll(&p, 1, 5) > 0 && (p.revents & POLLIN)) {
                const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
                if (n > 0)
                    bytes.append(buffer, n);
            }
        }
        return bytes;
    }

    void send(const QByteArray& bytes) {
        QVERIFY(::write(m_fd, bytes.data(), bytes.size()) == bytes.size());
    }

private:
    int m_fd = -1;
    QString m_name;
};

QByteArray passwordPage(const char* password) {
    QByteArray page = FrameBytes::page();
    page.replace(0, 4, QByteArray(password, 4));
    return page;
}

} // namespace

// The port button, the questions before a transfer, the transfers that ask
// nothing, the receive time-out and the error box, through the real window
// and a pseudo-terminal.
class tst_windowbuttons : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { WindowProbe::useProgramStyle(); }
    void init();
    void cleanup();

    void portButton_failedOpenKeepsPortClosed_data();
    void portButton_failedOpenKeepsPortClosed();
    void portButton_opensTrimmedNameAndClosesWhateverIsOpen();
    void login_unlocksTheOperations();
    void questions_onlyYesOrOkSends_data();
    void questions_onlyYesOrOkSends();
    void transfers_startWithoutQuestion_data();
    void transfers_startWithoutQuestion();
    void readSettings_onClosedPort_endsInReceiveTimeout();
    void saveSettings_cellThatDoesNotConvert_showsErrorBox();
    void saveNumberList_cellThatDoesNotConvertOnLaterPage_sendsNothing();

private:
    void openPort();
    void logIn();
    QColor indicator() const;

    std::unique_ptr<TForm1> m_window;
    std::unique_ptr<ModalAnswerer> m_boxes;
    std::unique_ptr<FarEnd> m_far;
};

void tst_windowbuttons::init() {
    m_window = std::make_unique<TForm1>(BuildProfile::quillon());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_boxes = std::make_unique<ModalAnswerer>();
    m_far = std::make_unique<FarEnd>();
    QVERIFY(!m_far->name().isEmpty());
}

void tst_windowbuttons::cleanup() {
    m_window.reset();
    m_boxes.reset();
    m_far.reset();
}

QColor tst_windowbuttons::indicator() const {
    QWidget* panel = find<QLabel>(*m_window, "img1")->parentWidget();
    return panel->grab().toImage().pixelColor(15 + 8, 2 + 8);
}

void tst_windowbuttons::openPort() {
    find<QComboBox>(*m_window, "cbb9")->setEditText(m_far->name());
    find<QPushButton>(*m_window, "btn8")->click();
    QCOMPARE(find<QPushButton>(*m_window, "btn8")->text(), QStringLiteral("Close"));
}

void tst_windowbuttons::logIn() {
    openPort();
    find<QPushButton>(*m_window, "btn1")->click();
    QCOMPARE(m_far->take().toHex(), QByteArray("238300000000000083"));
    m_far->send(FrameBytes::answer(0x83, 0, passwordPage("7095")));
    QTRY_VERIFY(find<QPushButton>(*m_window, "btn21")->isEnabled());
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Password confirmed!")});
    m_boxes->boxes.clear();
}

void tst_windowbuttons::portButton_failedOpenKeepsPortClosed_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty name") << QString();
    QTest::newRow("blanks only") << QStringLiteral("  \t");
    QTest::newRow("missing device") << QStringLiteral("/dev/quillon-no-such-port");
}

void tst_windowbuttons::portButton_failedOpenKeepsPortClosed() {
    QFETCH(QString, name);
    find<QComboBox>(*m_window, "cbb9")->setEditText(name);
    auto* button = find<QPushButton>(*m_window, "btn8");
    // Twice: a failed open must not count, so the second click tries to open again.
    button->click();
    button->click();
    QCOMPARE(m_boxes->texts(), QStringList(2, QStringLiteral("COM Port error")));
    QVERIFY(m_boxes->boxes.first().title.trimmed().isEmpty());
    QCOMPARE(m_boxes->boxes.first().icon, QMessageBox::NoIcon);
    QCOMPARE(m_boxes->boxes.first().buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(button->text(), QStringLiteral("Open"));
    QVERIFY(indicator().red() > 150 && indicator().green() < 100);
}

void tst_windowbuttons::portButton_opensTrimmedNameAndClosesWhateverIsOpen() {
    auto* box = find<QComboBox>(*m_window, "cbb9");
    auto* button = find<QPushButton>(*m_window, "btn8");
    box->setEditText(QStringLiteral("  ") + m_far->name() + QStringLiteral("\t"));
    button->click();
    QCOMPARE(button->text(), QStringLiteral("Close"));
    QVERIFY(indicator().green() > 150 && indicator().red() < 100);
    find<QPushButton>(*m_window, "btn1")->click();
    QCOMPARE(m_far->take().toHex(), QByteArray("238300000000000083"));

    box->setEditText(QStringLiteral("/dev/quillon-no-such-port"));
    button->click();
    QCOMPARE(button->text(), QStringLiteral("Open"));
    QVERIFY(indicator().red() > 150 && indicator().green() < 100);
    QVERIFY(m_boxes->boxes.isEmpty());
    find<QPushButton>(*m_window, "btn1")->click();
    QCOMPARE(m_far->take(), QByteArray());
}

void tst_windowbuttons::login_unlocksTheOperations() {
    logIn();
    for (const char* name :
         {"btn25", "btn24", "btn21", "btn22", "btn16", "btn17", "btn10", "btn9", "btn14", "btn15",
          "btn19", "btn20", "btn23", "btn13", "btn18", "btn2",  "btn3",  "btn6", "btn7",  "btn11"})
        QVERIFY2(find<QPushButton>(*m_window, name)->isEnabled(), name);
}

void tst_windowbuttons::questions_onlyYesOrOkSends_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("frame");
    const QString settings = QStringLiteral("Read the GSM device basic parameters to PC software?");
    const QString numbers =
        QStringLiteral("Read the Authorized number list from GSM device to PC software?");
    const QString history = QStringLiteral(
        "Warning: Thie operation will DELETE all of the historical data on GSM device! ");
    QTest::newRow("read settings, cancel") << "btn21"
                                           << "Cancel(&N)" << settings << QByteArray();
    QTest::newRow("read settings, escape")
        << "btn21" << ModalAnswerer::escapeKey() << settings << QByteArray();
    QTest::newRow("read settings, close box")
        << "btn21" << ModalAnswerer::closeBox() << settings << QByteArray();
    QTest::newRow("read settings, ok") << "btn21"
                                       << "OK(&Y)" << settings << QByteArray("238300000000000083");
    QTest::newRow("read number list, cancel") << "btn10"
                                              << "Cancel(&N)" << numbers << QByteArray();
    QTest::newRow("read number list, escape")
        << "btn10" << ModalAnswerer::escapeKey() << numbers << QByteArray();
    QTest::newRow("read number list, close box")
        << "btn10" << ModalAnswerer::closeBox() << numbers << QByteArray();
    QTest::newRow("read number list, ok")
        << "btn10"
        << "OK(&Y)" << numbers << QByteArray("238300001000000093");
    QTest::newRow("delete history, cancel") << "btn23"
                                            << "Cancel" << history << QByteArray();
    QTest::newRow("delete history, escape")
        << "btn23" << ModalAnswerer::escapeKey() << history << QByteArray();
    QTest::newRow("delete history, close box")
        << "btn23" << ModalAnswerer::closeBox() << history << QByteArray();
    QTest::newRow("delete history, ok") << "btn23"
                                        << "OK" << history << QByteArray("238500000000000085");
}

void tst_windowbuttons::questions_onlyYesOrOkSends() {
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(QString, text);
    QFETCH(QByteArray, frame);
    logIn();
    m_boxes->queue(answer);
    m_window->findChild<QPushButton*>(button)->click();
    QCOMPARE(m_far->take().toHex(), frame);
    QCOMPARE(m_boxes->boxes.size(), 1);
    const ModalAnswerer::Box& box = m_boxes->boxes.first();
    QCOMPARE(box.text, text);
    QVERIFY(box.title.trimmed().isEmpty());
    if (button == u"btn23") {
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
        return;
    }
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.buttons, (QStringList{QStringLiteral("OK(&Y)"), QStringLiteral("Cancel(&N)")}));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(box.position, QPoint((screen.width() - 200) / 2, (screen.height() - 200) / 2));
}

void tst_windowbuttons::transfers_startWithoutQuestion_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("save settings") << "btn22" << QByteArray("23820000000001");
    QTest::newRow("save number list") << "btn9" << QByteArray("23820000100001");
    QTest::newRow("read data") << "btn19" << QByteArray("23830003000000");
    QTest::newRow("hidden checking mode") << "btn25" << QByteArray("230400000000000004");
    QTest::newRow("hidden clock") << "btn24" << QByteArray("2303000000000006");
}

void tst_windowbuttons::transfers_startWithoutQuestion() {
    QFETCH(QString, button);
    QFETCH(QByteArray, header);
    logIn();
    m_window->findChild<QPushButton*>(button)->click();
    QCOMPARE(m_far->take().toHex().left(header.size()), header);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void tst_windowbuttons::readSettings_onClosedPort_endsInReceiveTimeout() {
    logIn();
    find<QPushButton>(*m_window, "btn8")->click();
    find<QPushButton>(*m_window, "btn21")->click();
    const auto* panel2 = find<QLabel>(*m_window, "statusPanel2");
    QCOMPARE(panel2->text(), QStringLiteral("Read settings"));
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes->boxes.size(), 2, 4000);
    QCOMPARE(m_boxes->boxes.last().text, QStringLiteral("Receive timeout"));
    QTRY_COMPARE(panel2->text(), QString());
    QVERIFY(find<QProgressBar>(*m_window, "pb1")->isHidden());
    QCOMPARE(m_far->take(), QByteArray());
}

void tst_windowbuttons::saveSettings_cellThatDoesNotConvert_showsErrorBox() {
    logIn();
    QAbstractItemModel* settings = find<QTableView>(*m_window, "strngrd_write")->model();
    settings->setData(settings->index(6, 1), QStringLiteral("abc"));
    find<QPushButton>(*m_window, "btn22")->click();
    QTRY_COMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.first().text, QStringLiteral("'abc' is not a valid integer value"));
    QCOMPARE(m_boxes->boxes.first().title, QCoreApplication::applicationName());
    QCOMPARE(m_boxes->boxes.first().icon, QMessageBox::Critical);
    QCOMPARE(m_far->take(), QByteArray());
}

// Every page converts before page 1 is sent: a cell that fails on a later
// page shows the error box at the click and nothing reaches the unit.
void tst_windowbuttons::saveNumberList_cellThatDoesNotConvertOnLaterPage_sendsNothing() {
    logIn();
    QAbstractItemModel* numbers = find<QTableView>(*m_window, "strngrd3")->model();
    const QStringList row9 = {"123", "20ab/03/06", "08:00", "2030/01/01", "09:00"};
    for (int c = 0; c < row9.size(); ++c)
        numbers->setData(numbers->index(8, c + 1), row9[c]);
    find<QPushButton>(*m_window, "btn9")->click();
    QTRY_COMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.first().text, QStringLiteral("'ab' is not a valid integer value"));
    QCOMPARE(m_boxes->boxes.first().icon, QMessageBox::Critical);
    QCOMPARE(m_far->take(), QByteArray());
}

QTEST_MAIN(tst_windowbuttons)
#include "tst_windowbuttons.moc"
