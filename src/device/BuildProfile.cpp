#include "BuildProfile.h"

const BuildProfile& BuildProfile::quillon() {
    static const BuildProfile profile = [] {
        BuildProfile p;
        p.title = QStringLiteral("Quillon V1.7.3");
        p.version = QStringLiteral("1.7.3");
        p.row7Description =
            QStringLiteral("Default:10,Unit:Minute.Setting to 0 means Disable Auto Arm");
        return p;
    }();
    return profile;
}

const BuildProfile& BuildProfile::legacy() {
    static const BuildProfile profile = [] {
        BuildProfile p;
        p.title = QStringLiteral("Quillon V1.7.1");
        p.version = QStringLiteral("1.7.1");
        p.numberPages = 125;
        p.numberEntries = 1000;
        p.historyBase = 0x10000;
        p.gprsNamesOnPage2Only = true;
        p.row7Description = QStringLiteral(
            "Default:10,Unit:Minute.Setting to 0 means Auto Re-Arm after 10s when door closed");
        p.clientWidth = 1059;
        p.formColour = FormColour::InactiveCaptionText;
        p.settingsContentWidth = 195;
        p.settingsDescriptionWidth = 412;
        p.createsConfigurationDir = false;
        p.drawsOwnTabs = true;
        p.textExportsWithoutDialog = true;
        return p;
    }();
    return profile;
}
