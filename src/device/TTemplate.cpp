#include "TTemplate.h"

#include "ByteWriter.h"
#include "DeviceSeam.h"
#include "SwitchTimer.h"
#include "TDataPackage.h"
#include "TRecValidCom.h"
#include "Tpasswordverify.h"
#include "device/Tstatusbar_ctrl.h"

#include <algorithm>

void TTemplate::Store(const TRecValidCom& answer) {
    BlockAddress = answer.Parameter;
    std::copy_n(answer.Data.begin(), std::min<int>(answer.DataLength, PageSize), BlockData.begin());
}

void TTemplate::SendFrame(quint8 command, quint32 address, int length, const PageBlock& payload,
                          const QString& statusText) {
    {
        TDataPackage frame;
        frame.SetCommand(command);
        frame.SetDataLength(length);
        frame.SetParameter(address);
        frame.SetData(payload);
        frame.BuildFrame();
        m_context.port.WriteBytes(frame.frame());
    }
    m_context.status.ShowStatus(statusText);
    m_context.seam.receiveTimer().switchOn();
}

void TTemplate::EndLogin() {
    if (m_context.login)
        m_context.login->Abandon();
}
