#pragma once

#include <QHash>
#include <QObject>

class QComboBox;
class SettingsGrid;
class StringGridModel;

// The settings table edited in place: the input rules of every row, run on
// each change the user makes to a cell's text, and the choice rows' combo
// boxes copying their text into the cell under them when they are left.
class SettingsEditor : public QObject {
    Q_OBJECT
public:
    SettingsEditor(SettingsGrid& grid, StringGridModel& cells, QObject* parent);

    void watchCombo(QComboBox& combo, int row);

    // The cell (column, row) already holds the text the user left in it.
    void strngrd_writeSetEditText(int column, int row, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cellTextEdited(const QModelIndex& index, const QString& text);
    void cbbExit(const QComboBox& combo);
    void moveTo(int column, int row);

    SettingsGrid& m_grid;
    StringGridModel& m_cells;
    QHash<const QObject*, int> m_comboRows;
};
