#pragma once

#include <QString>

class DeviceSeam;

// Status panel 2 with its clear timer tmr2.
class Tstatusbar_ctrl {
public:
    explicit Tstatusbar_ctrl(DeviceSeam& seam) : m_seam(seam) {}

    void ShowStatus(const QString& text);

private:
    DeviceSeam& m_seam;
};
