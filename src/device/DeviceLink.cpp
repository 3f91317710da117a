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

void DeviceLink::cm1ReceiveData(quint8 byte) {
    m_seam.receiveTimer().switchOff();
    StatusCtrl.ShowStatus(QStringLiteral("Data communication"));
    switch (Receiver.Take(byte)) {
    case TRecData::Outcome::Pending:
        return;
    case TRecData::Outcome::Invalid:
        invalidAnswer();
        return;
    case TRecData::Outcome::Complete:
        takeAnswer();
        dispatch();
        Receiver.Reset();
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
        singleAnswer(QStringLiteral("Delete command"), QStringLiteral("Historical data deleted"),
                     QStringLiteral("Historical data delet error"));
        return;
    case 0x03:
        singleAnswer(QStringLiteral("Receives the data synchronization command returns"),
                     QStringLiteral(u"1同步时间返回正确"), QStringLiteral(u"0同步时间返回错误"));
        return;
    case 0x04:
        singleAnswer(QStringLiteral("Checking mode"), QStringLiteral("Enter"),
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
    if (!NumberListCommand.ReadAwaits(LastAnswer.Parameter)) {
        keepAwaiting();
        return;
    }
    pageProgress(NumberListCommand);
    NumberListCommand.Store(LastAnswer);
    NumberListCommand.DecodePage();
}

void DeviceLink::historyAnswer() {
    pageStatus(QStringLiteral("Reading historical data:"), HistoryCommand);
    if (!HistoryCommand.ReadAwaits(LastAnswer.Parameter)) {
        keepAwaiting();
        return;
    }
    if (HistoryCommand.NextPage != 0)
        pageProgress(HistoryCommand);
    HistoryCommand.Store(LastAnswer);
    HistoryCommand.DecodePage();
}

void DeviceLink::settingsAnswer() {
    StatusCtrl.ShowStatus(QStringLiteral("Reading basic setting"));
    // The login asked for page 1.
    if (PasswordCheck.LoginPending != 0 && LastAnswer.Parameter == 0) {
        PageBlock page{};
        std::copy_n(LastAnswer.Data.begin(), PageSize, page.begin());
        PasswordCheck.TakeDevicePassword(page);
        return;
    }
    if (!SettingsCommand.ReadAwaits(LastAnswer.Parameter)) {
        keepAwaiting();
        return;
    }
    SettingsCommand.Store(LastAnswer);
    SettingsCommand.DecodePage();
}

// A frame that fails its check ends what waited for it, as a time-out would:
// its first byte has already stopped the time-out that would have ended it.
void DeviceLink::invalidAnswer() {
    StatusCtrl.ShowStatus(QStringLiteral("Invalid data"));
    stopAwaiting();
}

// An answer nobody waited for has stopped the time-out with its first byte; the
// answer still awaited needs it again, or a unit gone silent would go unnoticed.
void DeviceLink::keepAwaiting() {
    if (PasswordCheck.LoginPending != 0 || SettingsCommand.Awaits() || NumberListCommand.Awaits() ||
        HistoryCommand.Awaits())
        m_seam.receiveTimer().switchOn();
}

void DeviceLink::stopAwaiting() {
    PasswordCheck.Abandon();
    SettingsCommand.StopAwaiting();
    NumberListCommand.StopAwaiting();
    HistoryCommand.StopAwaiting();
}

// An acknowledgement drives a save on only when it is for the page that save
// wrote last; a late one, of another page or after a time-out or a refusal,
// shows its status and nothing else.
void DeviceLink::writeAcknowledgement() {
    m_seam.setStatusText(QStringLiteral("Save basic settings"));
    const qint32 address = LastAnswer.Parameter;
    if (isNumberList(address)) {
        pageStatus(QStringLiteral("Save number list:"), NumberListCommand);
        if (!NumberListCommand.WriteAwaits(address)) {
            keepAwaiting();
            return;
        }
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
        if (!SettingsCommand.WriteAwaits(address)) {
            keepAwaiting();
            return;
        }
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

void DeviceLink::singleAnswer(const QString& status, const QString& done, const QString& failed) {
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
