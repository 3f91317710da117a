#pragma once

#include "WindowTables.h"
#include "device/SerialLine.h"
#include "device/SwitchTimer.h"

#include <QMainWindow>

#include <chrono>
#include <functional>
#include <memory>

class DeviceLink;
class ExchangeActions;
class FormSeam;
class HistoryPage;
class NumberListPage;
class PageControl;
class PortBar;
class SettingsPage;
class StatusPanels;

// The main window. It builds the controls, runs the start-up in its fixed
// order and binds the buttons to the device link's operations; the tables,
// pages and status bar each live in their own class.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(const BuildProfile& profile, QWidget* parent = nullptr);
    ~TForm1() override;

    // The device link's single instances, for whatever else reports or transfers.
    DeviceLink& link() const { return *m_link; }
    const SerialLine& cm1() const { return m_cm1; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // btn27 shows the list dialog, which the program owns beside this window.
    void listDialogRequested();

private:
    void buildControls();
    void buildPages();
    void FormCreate();
    void centreWindow();
    void createDeviceObjects();
    void fillPortList();
    void watchPortName();
    void setUpTables();
    void createConfigurationDir();
    void connectButtons();
    void runHandler(const std::function<void()>& handler);

    void btn8Click();
    void btn1Click();
    void btn21Click();
    void btn22Click();
    void btn10Click();
    void btn9Click();
    void btn19Click();
    void btn20Click();
    void btn23Click();
    void btn24Click();
    void btn25Click();
    void btn2Click();
    void btn27Click();
    void btn6Click();
    void btn7Click();
    void btn11Click();

    void openPort(const QString& name);
    void closePort();

    const BuildProfile& m_profile;
    WindowTables m_tables;
    SwitchTimer m_tmr1{std::chrono::milliseconds(3000)};
    SwitchTimer m_tmr2{std::chrono::milliseconds(3000)};
    SerialLine m_cm1;

    PortBar* m_pnl4 = nullptr;
    PageControl* m_pgc = nullptr;
    SettingsPage* m_ts1 = nullptr;
    NumberListPage* m_ts2 = nullptr;
    HistoryPage* m_ts3 = nullptr;
    StatusPanels* m_stat1 = nullptr;

    std::unique_ptr<FormSeam> m_seam;
    std::unique_ptr<DeviceLink> m_link;
    std::unique_ptr<ExchangeActions> m_exchange;
    qint32 PortOpenCount = 0; // even: closed, odd: open
    bool m_portScanDue = true;
    bool m_portNameChosen = false;
};
