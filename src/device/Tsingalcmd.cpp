#include "Tsingalcmd.h"

void Tsingalcmd::Send() {
    EndLogin();
    SendFrame(CommandCode, 0, 0, PageBlock{}, QStringLiteral("Password verifying"));
}
