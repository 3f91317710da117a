#pragma once

#include <QString>

struct BuildProfile;
class DeviceSeam;
class ExchangeDialogs;
class Tprogressbar_ctrl;
class Tstatusbar_ctrl;

// What every exchange operation works on: the window's tables and status
// panel, the two report controllers, the dialogs and the build's profile.
struct ExchangeContext {
    DeviceSeam& window;
    Tstatusbar_ctrl& status;
    Tprogressbar_ctrl& progress;
    ExchangeDialogs& dialogs;
    const BuildProfile& profile;
    QString programDir; // the program's own folder

    // Built anew on every call, as each operation finds its folder itself.
    QString workingFolder() const { return programDir + QStringLiteral("/configuration/"); }
};
