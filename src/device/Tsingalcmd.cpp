#include "Tsingalcmd.h"

void Tsingalcmd::Send() {
    EndLogin();
    SendAwaited(0, PageBlock{}, QStringLiteral("Password verifying"));
}

void Tsingalcmd::SendAwaited(int length, const PageBlock& payload, const QString& statusText) {
    SendFrame(CommandCode, 0, length, payload, statusText);
    m_awaits = true;
}
