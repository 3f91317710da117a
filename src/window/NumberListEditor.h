#pragma once

#include "CheckGlyphs.h"

#include <QObject>

class GridView;
class NumberListPickers;
class QModelIndex;
class QWheelEvent;
class QWidget;
class StringGridModel;

// The number list's editor on the grid strngrd3: the pickers, the Always and
// Delete check boxes, the column toggles, the clear and the wheel on the tab.
class NumberListEditor : public QObject {
    Q_OBJECT
public:
    // box is the tab's scroll box scrlbx1, parent the widget it scrolls.
    NumberListEditor(GridView& grid, StringGridModel& model, QWidget& parent, QWidget& box);

    NumberListPickers& pickers() const { return *m_pickers; }
    void LoadCheckGlyphs();

    void btn6Click();
    void btn7Click();
    void btn11Click();

    bool AllAlwaysState = false;
    bool DeleteAllState = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void currentCellChanged(const QModelIndex& current);
    void strngrd3Click(const QModelIndex& index);
    void toggleFlag(int column, int row);
    bool scrlbx1MouseWheel(const QWidget& over, const QWheelEvent& event);
    bool spaceOnFlag();
    void writeColumn(int column, bool yes);

    GridView& m_grid;
    StringGridModel& m_model;
    QWidget& m_box;
    CheckGlyphs m_glyphs;
    NumberListPickers* m_pickers = nullptr;
};
