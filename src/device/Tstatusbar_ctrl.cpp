#include "Tstatusbar_ctrl.h"

#include "device/DeviceSeam.h"
#include "device/SwitchTimer.h"

#include <chrono>

using namespace std::chrono_literals;

void Tstatusbar_ctrl::ShowStatus(const QString& text) {
    m_seam.setStatusText(text);
    m_seam.statusTimer().switchOn();
    m_seam.statusTimer().setInterval(3000ms);
}
