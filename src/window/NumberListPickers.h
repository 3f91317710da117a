#pragma once

#include <QObject>

class GridView;
class QDateTimeEdit;
class QModelIndex;
class QWidget;
class StringGridModel;

// The four date and time pickers of the number list: dtp_startdate,
// dtp_starttime, dtp_enddate and dtp_endtime, siblings of the grid that are
// laid over the current cell of their column and write their value back when
// they are left.
class NumberListPickers : public QObject {
    Q_OBJECT
public:
    NumberListPickers(GridView& grid, StringGridModel& model, QWidget& parent);

    void setEndPickersToNow();
    void sendPickersToBack();
    // strngrd3SelectCell: only the picker of the selected column is visible;
    // none moves.
    void strngrd3SelectCell(int column);
    // Over the current cell, when its row is not valid "Always".
    void placeAtCurrent();
    // widget is a picker or a part of one.
    bool holds(const QWidget& widget) const;

    // The start-date picker's value changed and its cell has not had it yet.
    bool PickerChanged = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Picker {
        QDateTimeEdit* edit = nullptr;
        int column = 0;
        int row = 0;        // the cell it stands over; 0 while it stands over none
        bool shown = false; // visible, though behind the grid while it stands over no cell
    };

    Picker* pickerFor(int column);
    Picker* pickerFor(const QObject* edit);
    int currentRow() const;
    void follow(Picker& p);
    void followAll();
    void load(Picker& p);
    QString valueText(const Picker& p) const;
    void cellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void focusMoved(QWidget* old, QWidget* now);
    void pickerExit(Picker& p);
    void dtp_startdateChange();
    void calendarClosed();
    void watchCalendar();

    GridView& m_grid;
    StringGridModel& m_model;
    QWidget& m_parent;
    Picker m_pickers[4];
};
