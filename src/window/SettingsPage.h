#pragma once

#include "device/SettingsChoices.h"

#include <QWidget>

class GridView;
class QComboBox;
class SettingsEditor;
class SettingsGrid;
class StringGridModel;

// ts1: the buttons of the settings and the settings grid, with the six
// choice rows' combo boxes lying over their value cells.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    SettingsPage(StringGridModel& grid, SettingsChoices& choices, QWidget* parent);

    GridView& grid() const;

private:
    QWidget* buildButtons();
    void buildGrid(StringGridModel& grid);
    void placeCombo(SettingsChoices& choices, SettingsChoices::Choice choice);

    SettingsGrid* m_grid = nullptr;
    SettingsEditor* m_editor = nullptr;
};
