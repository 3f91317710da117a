#pragma once

#include <QFont>

// The look both programs share: Qt's own style and one face for every window,
// message boxes included.
class ProgramLook {
public:
    static QFont font();
    static void apply();
};
