#include "SettingsChoices.h"

SettingsChoices::SettingsChoices(QObject* parent) : QObject(parent) {}

QString SettingsChoices::comboName(Choice c) {
    static const char* const names[Count] = {"cbb1", "cbb2", "cbb4", "cbb3", "cbb10", "cbb12"};
    return QString::fromLatin1(names[c]);
}

int SettingsChoices::tableRow(Choice c) {
    static const int rows[Count] = {3, 4, 8, 9, 11, 12};
    return rows[c];
}

QStringList SettingsChoices::items(Choice c) {
    switch (c) {
    case Din1Type:
    case Din2Type:
        return {QStringLiteral("0:NC "), QStringLiteral("1:NO")};
    case ArmAfterPowerOn:
        return {QStringLiteral("0:Disarm"), QStringLiteral("1:Arm")};
    case RelayAuthorization:
        return {QStringLiteral("0:All number can call to control the Relay"),
                QStringLiteral("1:Only the authorized number can call to control the relay")};
    case NotifyOn:
    case NotifyOff:
        break;
    }
    return {QStringLiteral("0:None"), QStringLiteral("1:Admin Number"),
            QStringLiteral("2:Caller Number"), QStringLiteral("3:Admin Number;Caller Number")};
}

void SettingsChoices::setIndex(Choice c, int index) {
    if (index < 0 || index >= items(c).size())
        index = -1;
    if (m_index[c] == index)
        return;
    m_index[c] = index;
    emit indexChanged(c, index);
}

QString SettingsChoices::text(Choice c) const {
    return m_index[c] < 0 ? QString() : items(c).at(m_index[c]);
}

void SettingsChoices::show(Choice c) {
    m_visible[c] = true;
    emit shown(c);
}
