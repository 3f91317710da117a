#include "DeviceLink.h"

#include "BuildProfile.h"
#include "DeviceSeam.h"
#include "SwitchTimer.h"

#include <algorithm>

DeviceLink::DeviceLink(DeviceSeam& seam, ByteWriter& port, const BuildProfile& profile,
                       QObject* parent)
    : QObject(parent), m_seam(seam), StatusCtrl(seam),
      ProgressCtrl(seam), m_context{seam, port, profile, StatusCtrl, ProgressCtrl} {
    m_context.login = &PasswordCheck;
    connect(&seam.receiveTimer(), &SwitchTimer::tick, this, &DeviceLink::tmr1Timer);
    connect(&seam.statusTimer(), &SwitchTimer::tick, this, &DeviceLink::tmr2Timer);
}

// The receive time-out runs from a request until its answer is in whole: no
// other byte stops it or pushes it back, so every wait ends, by its answer,
// "Invalid data" or "Receive timeout", also when the unit stops mid-answer or
// the line hangs up.
void DeviceLink::cm1ReceiveData(quint8 byte) {
    StatusCtrl.ShowStatus(QStringLiteral("Data communication"));
    switch (Receiver.Take(byte)) {
    case TRecData::Outcome::Pending:
        // A frame begun while nothing waits is timed too, so that one that
        // stops short is dropped before it can swallow the next answer.
        if (Receiver.InFrame != 0)
            m_seam.receiveTimer().switchOn();
        return;
    case TRecData::Outcome::Invalid:
        invalidAnswer();
        return;
    case TRecData::Outcome::Complete:
        takeAnswer();
        dispatch();
        Receiver.Reset();
        settleTimeout();
        return;
    }
}

void DeviceLink::takeAnswer() {
    const auto& raw = Receiver.RawBytes;
    LastAnswer.Command = raw[0];
    LastAnswer.Parameter = qint32(quint32(raw[1]) << 24 | quint32(raw[2]) << 16 |
                                  quint32(raw[3]) << 8 | quint32(raw[4]));
    LastAnswer.DataLength = quint16(Receiver.PayloadLength);
    std::copy_n(raw.begin() + 7, Receiver.PayloadLength + 1, LastAnswer.Data.begin());
}

void DeviceLink::dispatch() {
    switch (LastAnswer.Command) {
    case 0x83:
        readAnswer();
        return;
    case 0x82:
        writeAcknowledgement();
        return;
    case 0x85:
        singleAnswer(DeleteHistoryCommand, QStringLiteral("Delete command"),
                     QStringLiteral("Historical data deleted"),
                     QStringLiteral("Historical data delet error"));
        return;
    case 0x03:
        singleAnswer(SyncTimeCommand,
                     QStringLiteral("Receives the data synchronization command returns"),
                     QStringLiteral(u"1同步时间返回正确"), QStringLiteral(u"0同步时间返回错误"));
        return;
    case 0x04:
        singleAnswer(CheckingModeCommand, QStringLiteral("Checking mode"), QStringLiteral("Enter"),
                     QStringLiteral("Error"));
        return;
    default:
        StatusCtrl.ShowStatus(QStringLiteral("Undefined data"));
        return;
    }
}

bool DeviceLink::isNumberList(qint32 address) const {
    return address >= 0x1000 && address < qint32(m_context.profile.historyBase);
}

bool DeviceLink::isHistory(qint32 address) const {
    return address >= qint32(m_context.profile.historyBase);
}

void DeviceLink::readAnswer() {
    // A read answer must carry the whole page; decoding a part of one would
    // mix in whatever the block held before.
    if (LastAnswer.DataLength != PageSize) {
        invalidAnswer();
        return;
    }
    const qint32 address = LastAnswer.Parameter;
    if (isNumberList(address))
        numberListAnswer();
    else if (isHistory(address))
        historyAnswer();
    else
        settingsAnswer();
}

// A read answer changes its table only when it is the page a read of that
// table waits for; any other, late or never asked for, leaves cells and boxes alone.
void DeviceLink::numberListAnswer() {
    pageStatus(QStringLiteral("Reading number list:"), NumberListCommand);
    if (!NumberListCommand.ReadAwaits(LastAnswer.Parameter))
        return;
    answered();
    pageProgress(NumberListCommand);
    NumberListCommand.Store(LastAnswer);
    NumberListCommand.DecodePage();
}

void DeviceLink::historyAnswer() {
    pageStatus(QStringLiteral("Reading historical data:"), HistoryCommand);
    if (!HistoryCommand.ReadAwaits(LastAnswer.Parameter))
        return;
    answered();
    if (HistoryCommand.NextPage != 0)
        pageProgress(HistoryCommand);
    HistoryCommand.Store(LastAnswer);
    HistoryCommand.DecodePage();
}

void DeviceLink::settingsAnswer() {
    StatusCtrl.ShowStatus(QStringLiteral("Reading basic setting"));
    // The login asked for page 1.
    if (PasswordCheck.LoginPending != 0 && LastAnswer.Parameter == 0) {
        answered();
        PageBlock page{};
        std::copy_n(LastAnswer.Data.begin(), PageSize, page.begin());
        PasswordCheck.TakeDevicePassword(page);
        return;
    }
    if (!SettingsCommand.ReadAwaits(LastAnswer.Parameter))
        return;
    answered();
    SettingsCommand.Store(LastAnswer);
    SettingsCommand.DecodePage();
}

// A frame that fails its check ends what waited for it, as a time-out would.
void DeviceLink::invalidAnswer() {
    StatusCtrl.ShowStatus(QStringLiteral("Invalid data"));
    stopAwaiting();
    settleTimeout();
}

// The awaited answer is in: its wait is over, and the request it leads to,
// if any, starts a fresh time-out of its own.
void DeviceLink::answered() {
    m_seam.receiveTimer().switchOff();
}

// Whatever still waits keeps the time-out running, from where it was; with
// nothing awaited and no frame begun there is nothing to time.
void DeviceLink::settleTimeout() {
    if (awaitsAnswer())
        m_seam.receiveTimer().switchOn();
    else if (Receiver.InFrame == 0)
        m_seam.receiveTimer().switchOff();
}

bool DeviceLink::awaitsAnswer() const {
    return PasswordCheck.LoginPending != 0 || SettingsCommand.Awaits() ||
           NumberListCommand.Awaits() || HistoryCommand.Awaits() || DeleteHistoryCommand.Awaits() ||
           CheckingModeCommand.Awaits() || SyncTimeCommand.Awaits();
}

void DeviceLink::stopAwaiting() {
    PasswordCheck.Abandon();
    SettingsCommand.StopAwaiting();
    NumberListCommand.StopAwaiting();
    HistoryCommand.StopAwaiting();
    DeleteHistoryCommand.StopAwaiting();
    CheckingModeCommand.StopAwaiting();
    SyncTimeCommand.StopAwaiting();
}

// An acknowledgement drives a save on only when it is for the page that save
// wrote last; a late one, of another page or after a time-out or a refusal,
// shows its status and nothing else.
void DeviceLink::writeAcknowledgement() {
    m_seam.setStatusText(QStringLiteral("Save basic settings"));
    const qint32 address = LastAnswer.Parameter;
    if (isNumberList(address)) {
        pageStatus(QStringLiteral("Save number list:"), NumberListCommand);
        if (!NumberListCommand.WriteAwaits(address))
            return;
        answered();
        pageProgress(NumberListCommand);
        NumberListCommand.Store(LastAnswer);
        if (LastAnswer.confirms())
            NumberListCommand.WriteNextPage();
        else
            refuse(NumberListCommand, QStringLiteral("Number list data error"));
    } else if (isHistory(address)) {
        StatusCtrl.ShowStatus(QStringLiteral("Undefined address"));
    } else {
        StatusCtrl.ShowStatus(QStringLiteral("Save basic settings"));
        if (!SettingsCommand.WriteAwaits(address))
            return;
        answered();
        SettingsCommand.Store(LastAnswer);
        if (LastAnswer.confirms())
            SettingsCommand.WriteNextPage();
        else
            refuse(SettingsCommand, QStringLiteral("Basic setting error"));
    }
}

// A refused page ends the save; settled before the box, whose loop may take further answers.
void DeviceLink::refuse(Tsend_rec_command& command, const QString& message) {
    command.StopAwaiting();
    m_seam.showMessage(message);
}

void DeviceLink::singleAnswer(Tsingalcmd& command, const QString& status, const QString& done,
                              const QString& failed) {
    if (command.Awaits()) {
        command.StopAwaiting();
        answered();
    }
    StatusCtrl.ShowStatus(status);
    m_seam.showMessage(LastAnswer.confirms() ? done : failed);
}

void DeviceLink::pageStatus(const QString& prefix, const Tsend_rec_command& command) {
    StatusCtrl.ShowStatus(prefix + QString::number(int(command.NextPage) - 1) + u'/' +
                          QString::number(command.PageTotal));
}

void DeviceLink::pageProgress(const Tsend_rec_command& command) {
    // Before any transfer of this kind there is no total to measure against.
    if (command.PageTotal == 0)
        return;
    ProgressCtrl.SetProgress(quint16(unsigned(command.NextPage) * 100 / command.PageTotal));
}

void DeviceLink::tmr1Timer() {
    m_seam.receiveTimer().switchOff();
    // A frame that stopped short is dropped, so that the next answer is read whole.
    Receiver.Reset();
    if (!awaitsAnswer())
        return;
    // What timed out is over: a late answer is no login answer, fills no table
    // and drives no save on.
    stopAwaiting();
    m_seam.showMessage(QStringLiteral("Receive timeout"));
    m_seam.setStatusText(QString());
    ProgressCtrl.SetProgress(100);
}

void DeviceLink::tmr2Timer() {
    StatusCtrl.ShowStatus(QString());
    ProgressCtrl.SetProgress(100);
    m_seam.statusTimer().switchOff();
}
