#pragma once

#include "LinkContext.h"
#include "PageBlock.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The login: reads settings page 1, takes the unit's password from its first
// four bytes and compares it on the PC with the password box. A match unlocks
// the operation buttons, a mismatch locks them.
class Tpasswordverify {
public:
    explicit Tpasswordverify(LinkContext& context) : m_context(context) {}

    quint8 Verified = 0;
    quint8 LoginPending = 0;
    QString DevicePassword;
    QString EnteredPassword;

    void Login();
    void TakeDevicePassword(const PageBlock& page);
    void ComparePassword();
    void DisableOperations();
    void EnableOperations();
    // The login waits no more: its answer, should it still come, is no login answer.
    void Abandon() { LoginPending = 0; }

    // The 20 locked buttons, in the order they are switched.
    static const QStringList& OperationButtons();

private:
    void switchOperations(bool enabled);

    LinkContext& m_context;
};
