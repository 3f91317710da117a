#include "Tsynchronizationtime_sc.h"

void Tsynchronizationtime_sc::Send() {
    SendAt(QDateTime::currentDateTime());
}

void Tsynchronizationtime_sc::SendAt(const QDateTime& now) {
    EndLogin();
    const QDate d = now.date();
    const QTime t = now.time();
    PageBlock payload{};
    payload[0] = quint8(d.year());
    payload[1] = quint8(d.month());
    payload[2] = quint8(d.day());
    payload[3] = quint8(t.hour());
    payload[4] = quint8(t.minute());
    payload[5] = quint8(t.second());
    SendAwaited(6, payload, QStringLiteral(u"发送同步时间命令"));
}
