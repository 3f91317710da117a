#include "Tprogressbar_ctrl.h"

#include "device/DeviceSeam.h"

void Tprogressbar_ctrl::SetProgress(quint16 value) {
    if (value != 0)
        m_seam.setProgressVisible(true);
    m_seam.setProgressPosition(value);
    if (value == 100)
        m_seam.setProgressVisible(false);
}
