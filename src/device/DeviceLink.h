#pragma once

#include "LinkContext.h"
#include "TBasicInf.h"
#include "THistoryInf.h"
#include "TRecData.h"
#include "TRecValidCom.h"
#include "Tpasswordverify.h"
#include "Tsingalcmd.h"
#include "Tsynchronizationtime_sc.h"
#include "TtelephoneSend.h"
#include "device/Tprogressbar_ctrl.h"
#include "device/Tstatusbar_ctrl.h"

#include <QObject>

struct BuildProfile;
class ByteWriter;
class DeviceSeam;

// The device link's single instances and the receiver that drives every
// transfer: one call of cm1ReceiveData per received byte.
class DeviceLink : public QObject {
    Q_OBJECT
public:
    DeviceLink(DeviceSeam& seam, ByteWriter& port, const BuildProfile& profile,
               QObject* parent = nullptr);

    void cm1ReceiveData(quint8 byte);
    void tmr1Timer();
    void tmr2Timer();

private:
    DeviceSeam& m_seam;

public:
    Tstatusbar_ctrl StatusCtrl;
    Tprogressbar_ctrl ProgressCtrl;

private:
    LinkContext m_context;

public:
    TRecData Receiver;
    TRecValidCom LastAnswer;
    TtelephoneSend NumberListCommand{m_context};
    THistoryInf HistoryCommand{m_context};
    TBasicInf SettingsCommand{m_context};
    Tpasswordverify PasswordCheck{m_context};
    Tsingalcmd CheckingModeCommand{m_context, 4};
    Tsingalcmd DeleteHistoryCommand{m_context, 0x85};
    Tsynchronizationtime_sc SyncTimeCommand{m_context, 3};

private:
    void takeAnswer();
    void dispatch();
    void readAnswer();
    void numberListAnswer();
    void historyAnswer();
    void settingsAnswer();
    void invalidAnswer();
    void stopAwaiting();
    void answered();
    void settleTimeout();
    bool awaitsAnswer() const;
    void writeAcknowledgement();
    void refuse(Tsend_rec_command& command, const QString& message);
    void singleAnswer(Tsingalcmd& command, const QString& status, const QString& done,
                      const QString& failed);
    void pageStatus(const QString& prefix, const Tsend_rec_command& command);
    void pageProgress(const Tsend_rec_command& command);
    bool isNumberList(qint32 address) const;
    bool isHistory(qint32 address) const;
};
