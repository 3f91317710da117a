#pragma once

struct BuildProfile;
class SettingsChoices;
class StringGridModel;

// The three tables as the program starts: headers, labels, descriptions,
// defaults and serials.
class TableSetup {
public:
    static void setUpSettings(StringGridModel& grid, SettingsChoices& choices,
                              const BuildProfile& profile);
    static void setUpNumberList(StringGridModel& grid, const BuildProfile& profile);
    static void setUpHistory(StringGridModel& grid);
};
