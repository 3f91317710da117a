#include "Tpasswordverify.h"

#include "AnsiCodePage.h"
#include "DeviceSeam.h"
#include "TBasicInf.h"
#include "device/Tstatusbar_ctrl.h"

void Tpasswordverify::Login() {
    LoginPending = 1;
    {
        TBasicInf request(m_context);
        request.SendReadPage(1);
    }
    m_context.status.ShowStatus(QStringLiteral("Password verifing"));
}

void Tpasswordverify::TakeDevicePassword(const PageBlock& page) {
    // All four bytes count, filler included, exactly as the unit holds them.
    DevicePassword =
        AnsiCodePage::decode(QByteArray(reinterpret_cast<const char*>(page.data()), 4));
    ComparePassword();
}

void Tpasswordverify::ComparePassword() {
    EnteredPassword = m_context.seam.passwordText();
    if (EnteredPassword.compare(DevicePassword, Qt::CaseInsensitive) == 0) {
        Verified = 1;
        m_context.seam.showMessage(QStringLiteral("Password confirmed!"));
        EnableOperations();
    } else {
        Verified = 0;
        m_context.seam.showMessage(QStringLiteral("Password Error!"));
        DisableOperations();
    }
    LoginPending = 0;
}

void Tpasswordverify::DisableOperations() {
    switchOperations(false);
}

void Tpasswordverify::EnableOperations() {
    switchOperations(true);
}

void Tpasswordverify::switchOperations(bool enabled) {
    const QStringList& buttons = OperationButtons();
    for (int order = 0; order < buttons.size(); ++order)
        m_context.seam.setOperationEnabled(order, buttons[order], enabled);
}

const QStringList& Tpasswordverify::OperationButtons() {
    static const QStringList buttons = {
        QStringLiteral("btn25"), QStringLiteral("btn24"), QStringLiteral("btn21"),
        QStringLiteral("btn22"), QStringLiteral("btn16"), QStringLiteral("btn17"),
        QStringLiteral("btn10"), QStringLiteral("btn9"),  QStringLiteral("btn14"),
        QStringLiteral("btn15"), QStringLiteral("btn19"), QStringLiteral("btn20"),
        QStringLiteral("btn23"), QStringLiteral("btn13"), QStringLiteral("btn18"),
        QStringLiteral("btn2"),  QStringLiteral("btn3"),  QStringLiteral("btn6"),
        QStringLiteral("btn7"),  QStringLiteral("btn11")};
    return buttons;
}
