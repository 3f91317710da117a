#include "ProgramLook.h"
#include "ProgramWindows.h"
#include "device/BuildProfile.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ProgramLook::apply();
#ifdef QUILLON_LEGACY_BUILD
    const BuildProfile& profile = BuildProfile::legacy();
#else
    const BuildProfile& profile = BuildProfile::quillon();
#endif
    ProgramWindows windows(profile);
    windows.show();
    return app.exec();
}
