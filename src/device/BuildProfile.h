#pragma once

#include <QString>
#include <QtGlobal>

// Everything that tells the earlier build apart from the current one. Each
// executable picks its profile once, in main; the rest of the code only asks it.
struct BuildProfile {
    // The system colour the main window is painted in.
    enum class FormColour { ButtonFace, InactiveCaptionText };

    QString title;
    QString version;
    int numberPages = 375;
    int numberEntries = 3000;
    quint32 numberListBase = 0x1000;
    quint32 historyBase = 0x30000; // also the first address past the number list
    int historyPages = 500;
    bool gprsNamesOnPage2Only = false;
    QString row7Description;
    int clientWidth = 1054;
    int clientHeight = 653;
    FormColour formColour = FormColour::ButtonFace;
    // The earlier row 7 description is wider than its 391 px column in any
    // 8 pt face, the original's included; that build widens the column, and
    // the content column, whose texts have room to spare, gives back what the
    // table would lack so that its three columns show without a sideways scroll.
    int settingsContentWidth = 201;
    int settingsDescriptionWidth = 391;
    bool createsConfigurationDir = true;
    bool drawsOwnTabs = false;
    bool textExportsWithoutDialog = false;

    int historyEntries() const { return historyPages * 2; }

    static const BuildProfile& quillon();
    static const BuildProfile& legacy();
};
