#pragma once

#include "TTemplate.h"

// A one-frame command without payload: delete history (0x85), checking mode (4).
class Tsingalcmd : public TTemplate {
public:
    Tsingalcmd(LinkContext& context, quint8 commandCode)
        : TTemplate(context), CommandCode(commandCode) {}

    quint8 CommandCode = 0;

    virtual void Send();

    // True from the send until its answer comes, or the wait ends otherwise.
    bool Awaits() const { return m_awaits; }
    void StopAwaiting() { m_awaits = false; }

protected:
    void SendAwaited(int length, const PageBlock& payload, const QString& statusText);

private:
    bool m_awaits = false;
};
