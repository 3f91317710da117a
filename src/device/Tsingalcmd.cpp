#include "Tsingalcmd.h"

void Tsingalcmd::Send() {
    SendFrame(CommandCode, 0, 0, PageBlock{}, QStringLiteral("Password verifying"));
}
