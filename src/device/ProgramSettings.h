#pragma once

#include <QString>

// The program's one setting: the unit's factory password. It fills the password
// box, the default of settings row 1 and that row's description.
class ProgramSettings {
public:
    static QString defaultDevicePassword() { return QStringLiteral("7095"); }
};
