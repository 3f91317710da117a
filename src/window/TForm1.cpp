#include "TForm1.h"

#include "ConfirmationDialog.h"
#include "ExchangeActions.h"
#include "FormSeam.h"
#include "GridView.h"
#include "HelpPage.h"
#include "HistoryPage.h"
#include "MessageBoxes.h"
#include "NumberListEditor.h"
#include "NumberListPage.h"
#include "PageControl.h"
#include "PortBar.h"
#include "SettingsPage.h"
#include "StatusPanels.h"
#include "WindowCentring.h"
#include "device/ConversionError.h"
#include "device/DeviceLink.h"
#include "device/HistoryCompaction.h"
#include "device/TableSetup.h"
#include "device/Trecognitionserial.h"
#include "exchange/ExchangeError.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <exception>

namespace {

// The port name as typed, without blanks or control characters at either end.
QString trimmedPortName(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] <= u' ')
        ++first;
    while (last > first && text[last - 1] <= u' ')
        --last;
    return text.mid(first, last - first);
}

// Qt has no role for the system's inactive caption text colour. The earlier
// build takes the value of the classic desktop scheme, (212, 208, 200), which
// keeps black texts readable; the current build stays in the button face.
void paintFormColour(QWidget& area, BuildProfile::FormColour colour) {
    if (colour != BuildProfile::FormColour::InactiveCaptionText)
        return;
    QPalette palette = area.palette();
    palette.setColor(QPalette::Window, QColor(212, 208, 200));
    area.setPalette(palette);
    area.setAutoFillBackground(true);
}

} // namespace

TForm1::TForm1(const BuildProfile& profile, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_profile(profile), m_tables(profile) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(profile.title);
    setFixedSize(profile.clientWidth, profile.clientHeight);
    buildControls();
    FormCreate();
    watchPortName();
    connectButtons();
}

TForm1::~TForm1() = default;

void TForm1::buildControls() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pnl4 = new PortBar(central);
    layout->addWidget(m_pnl4);
    m_pgc = new PageControl(m_profile, central);
    layout->addWidget(m_pgc, 1);
    setCentralWidget(central);
    paintFormColour(*central, m_profile.formColour);
    buildPages();
    m_stat1 = new StatusPanels(this);
    setStatusBar(m_stat1);
}

void TForm1::buildPages() {
    m_ts1 = new SettingsPage(m_tables.settings, m_tables.choices, m_pgc);
    m_ts2 = new NumberListPage(m_tables.numbers, m_pgc);
    m_ts3 = new HistoryPage(m_tables.history, m_pgc);
    m_pgc->addTab(m_ts1, QStringLiteral("Basic\r\nSettings"));
    m_pgc->addTab(m_ts2, QStringLiteral("Number\r\nList"));
    m_pgc->addTab(m_ts3, QStringLiteral("Historical\r\nData"));
    m_pgc->addTab(new HelpPage(m_pgc), QStringLiteral("Help"));
    m_pgc->setCurrentIndex(0);
}

// The start-up, in the order the program has always done it.
void TForm1::FormCreate() {
    centreWindow();
    m_ts2->editor().LoadCheckGlyphs();
    createDeviceObjects();
    m_stat1->setPortCaption(QStringLiteral("COM Port:"));
    // No data cell is current at start.
    m_ts2->grid().setCurrentIndex(QModelIndex());
    m_ts1->grid().setCurrentIndex(QModelIndex());
    m_ts3->setEndToNow();
    m_ts2->setEndPickersToNow();
    m_ts2->sendPickersToBack();
    setUpTables();
    if (m_profile.createsConfigurationDir)
        createConfigurationDir();
    m_tmr2.switchOn();
}

void TForm1::centreWindow() {
    WindowCentring::centre(*this);
}

void TForm1::createDeviceObjects() {
    m_seam = std::make_unique<FormSeam>(
        m_tables, m_tmr1, m_tmr2,
        FormSeam::Widgets{*this, *m_stat1, m_pnl4->passwordBox(), *m_ts3});
    m_link = std::make_unique<DeviceLink>(*m_seam, m_cm1, m_profile);
    m_link->PasswordCheck.DisableOperations();
    m_exchange = std::make_unique<ExchangeActions>(*this, *m_seam, *m_link, m_profile);
    // A page that fails to build while a transfer runs on is reported like a click's.
    m_cm1.setReceiveData(
        [this](quint8 byte) { runHandler([this, byte] { m_link->cm1ReceiveData(byte); }); });
    m_cm1.setBytesDue([this] { return m_link->Receiver.bytesStillDue(); });
}

// The port scan takes as long as a good part of the start-up, and nothing the
// user does before the window is painted needs its list: the list is filled
// right after the first paint.
void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_portScanDue)
        return;
    m_portScanDue = false;
    windowHandle()->installEventFilter(this);
}

// The window's first expose is painted as it is handled; the scan is posted behind it.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        QTimer::singleShot(0, this, &TForm1::fillPortList);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Once a name was typed into the box or the port button used before the
// list came, the box keeps the name it holds.
void TForm1::fillPortList() {
    QComboBox& box = m_pnl4->portBox();
    // Filling the box changes its text too; that is no choice of the user's.
    const bool keep = m_portNameChosen;
    const QString chosen = box.currentText();
    box.clear();
    box.addItems(Trecognitionserial().ScanPorts());
    box.setCurrentIndex(box.count() > 0 ? 0 : -1);
    if (keep)
        box.setEditText(chosen);
    m_portNameChosen = keep;
}

void TForm1::watchPortName() {
    const auto chosen = [this] { m_portNameChosen = true; };
    connect(&m_pnl4->portBox(), &QComboBox::editTextChanged, this, chosen);
    connect(findChild<QPushButton*>(QStringLiteral("btn8")), &QPushButton::pressed, this, chosen);
}

void TForm1::setUpTables() {
    TableSetup::setUpSettings(m_tables.settings, m_tables.choices, m_profile);
    TableSetup::setUpNumberList(m_tables.numbers, m_profile);
    TableSetup::setUpHistory(m_tables.history);
    m_ts1->grid().setColumnWidth(1, m_profile.settingsContentWidth);
    m_ts1->grid().setColumnWidth(2, m_profile.settingsDescriptionWidth);
    m_ts3->grid().setColumnWidth(1, 0);
}

// A folder that cannot be made is no reason to stop: the program runs on without it.
void TForm1::createConfigurationDir() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/configuration/");
    QDir().mkdir(dir);
}

void TForm1::connectButtons() {
    const std::pair<const char*, void (TForm1::*)()> handlers[] = {
        {"btn8", &TForm1::btn8Click},   {"btn1", &TForm1::btn1Click},
        {"btn21", &TForm1::btn21Click}, {"btn22", &TForm1::btn22Click},
        {"btn10", &TForm1::btn10Click}, {"btn9", &TForm1::btn9Click},
        {"btn19", &TForm1::btn19Click}, {"btn20", &TForm1::btn20Click},
        {"btn23", &TForm1::btn23Click}, {"btn24", &TForm1::btn24Click},
        {"btn25", &TForm1::btn25Click}, {"btn2", &TForm1::btn2Click},
        {"btn27", &TForm1::btn27Click}, {"btn6", &TForm1::btn6Click},
        {"btn7", &TForm1::btn7Click},   {"btn11", &TForm1::btn11Click},
    };
    for (const auto& [name, handler] : handlers) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this,
                [this, handler = handler] { runHandler([this, handler] { (this->*handler)(); }); });
    }
    for (const auto& [name, handler] : m_exchange->handlers()) {
        connect(findChild<QPushButton*>(name), &QPushButton::clicked, this,
                [this, handler = handler] { runHandler(handler); });
    }
}

// The one place where a cell that does not convert, or a file that cannot be
// read or written, reaches the user.
void TForm1::runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ConversionError& error) {
        QMessageBox::critical(this, QCoreApplication::applicationName(), error.message());
    } catch (const ExchangeError& error) {
        QMessageBox::critical(this, QCoreApplication::applicationName(), error.message());
    }
}

void TForm1::btn8Click() {
    const QString name = trimmedPortName(m_pnl4->portBox().currentText());
    try {
        if (PortOpenCount % 2 == 0)
            openPort(name);
        else
            closePort();
    } catch (const std::exception&) {
        m_seam->showMessage(QStringLiteral("COM Port error"));
        m_pnl4->portButton().setText(QStringLiteral("Open"));
    }
}

void TForm1::openPort(const QString& name) {
    m_cm1.OpenPort(name);
    // Half a frame from a port that went away must not swallow the new port's
    // first answer.
    m_link->Receiver.Reset();
    ++PortOpenCount;
    m_pnl4->portButton().setText(QStringLiteral("Close"));
    m_stat1->showPortOpen(true);
}

void TForm1::closePort() {
    ++PortOpenCount;
    m_pnl4->portButton().setText(QStringLiteral("Open"));
    m_cm1.ClosePort();
    m_stat1->showPortOpen(false);
}

void TForm1::btn1Click() {
    m_link->PasswordCheck.Login();
}

void TForm1::btn21Click() {
    if (!ConfirmationDialog::ask(
            this, QStringLiteral("Read the GSM device basic parameters to PC software?")))
        return;
    m_link->SettingsCommand.Start(2);
    m_link->SettingsCommand.ReadNextPage();
}

void TForm1::btn22Click() {
    m_link->SettingsCommand.Start(2);
    m_link->SettingsCommand.WriteNextPage();
}

void TForm1::btn10Click() {
    if (!ConfirmationDialog::ask(
            this,
            QStringLiteral("Read the Authorized number list from GSM device to PC software?")))
        return;
    m_link->NumberListCommand.Start(quint16(m_profile.numberPages));
    m_link->NumberListCommand.ReadNextPage();
}

void TForm1::btn9Click() {
    if (!m_link->NumberListCommand.ValidateBeforeSave())
        return;
    m_link->NumberListCommand.Start(quint16(m_profile.numberPages));
    m_link->NumberListCommand.WriteNextPage();
}

void TForm1::btn19Click() {
    m_link->HistoryCommand.Start(quint16(m_profile.historyPages));
    m_link->HistoryCommand.ReadNextPage();
}

void TForm1::btn20Click() {
    m_link->HistoryCommand.FilterRecords();
}

void TForm1::btn23Click() {
    const auto answer = QMessageBox::warning(
        this, MessageBoxes::blankCaption(),
        QStringLiteral(
            "Warning: Thie operation will DELETE all of the historical data on GSM device! "),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    if (answer == QMessageBox::Ok)
        m_link->DeleteHistoryCommand.Send();
}

void TForm1::btn24Click() {
    m_link->SyncTimeCommand.Send();
}

void TForm1::btn25Click() {
    m_link->CheckingModeCommand.Send();
}

void TForm1::btn2Click() {
    HistoryCompaction::ClearRows(m_tables.history);
}

void TForm1::btn27Click() {
    emit listDialogRequested();
}

void TForm1::btn6Click() {
    m_ts2->editor().btn6Click();
}

void TForm1::btn7Click() {
    m_ts2->editor().btn7Click();
}

void TForm1::btn11Click() {
    m_ts2->editor().btn11Click();
}
