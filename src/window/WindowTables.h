#pragma once

#include "device/BuildProfile.h"
#include "device/SettingsChoices.h"
#include "device/StringGridModel.h"

// The program's data: the three string grids and the six settings choices.
// The window shows them; nothing else holds a copy.
struct WindowTables {
    explicit WindowTables(const BuildProfile& profile) : numbers(8, profile.numberEntries + 1) {}

    StringGridModel settings{3, 23};
    StringGridModel numbers;
    StringGridModel history{8, 1001};
    SettingsChoices choices;
};
