#pragma once

#include "TTemplate.h"

// A one-frame command without payload: delete history (0x85), checking mode (4).
class Tsingalcmd : public TTemplate {
public:
    Tsingalcmd(LinkContext& context, quint8 commandCode)
        : TTemplate(context), CommandCode(commandCode) {}

    quint8 CommandCode = 0;

    virtual void Send();
};
