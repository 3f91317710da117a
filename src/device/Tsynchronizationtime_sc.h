#pragma once

#include "Tsingalcmd.h"

#include <QDateTime>

// Sets the unit's clock from the PC's local time.
class Tsynchronizationtime_sc : public Tsingalcmd {
public:
    using Tsingalcmd::Tsingalcmd;

    void Send() override;
    void SendAt(const QDateTime& now);
};
