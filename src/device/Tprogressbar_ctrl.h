#pragma once

#include <QtGlobal>

class DeviceSeam;

// The progress bar pb1: shown for any value but 0, hidden at 100.
class Tprogressbar_ctrl {
public:
    explicit Tprogressbar_ctrl(DeviceSeam& seam) : m_seam(seam) {}

    void SetProgress(quint16 value);

private:
    DeviceSeam& m_seam;
};
