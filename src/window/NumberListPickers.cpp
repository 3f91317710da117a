#include "NumberListPickers.h"

#include "GridView.h"
#include "NumberCellText.h"
#include "WheelGuard.h"
#include "device/DateFormats.h"
#include "device/StringGridModel.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QScrollBar>

namespace {

const QString TimeFormat = QStringLiteral("HH:mm");

// By click or Tab: a wheel rolled over a picker must not make it the one
// that is left, and so written, when its cell scrolls out of view.
void takeFocusByClickOrTab(QDateTimeEdit& edit) {
    WheelGuard::guard(edit);
}

QDateTimeEdit* datePicker(QWidget& parent, const char* name) {
    auto* edit = new QDateEdit(&parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(DateFormats::shortDate());
    edit->setCalendarPopup(true);
    takeFocusByClickOrTab(*edit);
    edit->hide();
    return edit;
}

QDateTimeEdit* timePicker(QWidget& parent, const char* name) {
    auto* edit = new QTimeEdit(&parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(TimeFormat);
    takeFocusByClickOrTab(*edit);
    edit->hide();
    return edit;
}

} // namespace

NumberListPickers::NumberListPickers(GridView& grid, StringGridModel& model, QWidget& parent)
    : QObject(&parent), m_grid(grid), m_model(model), m_parent(parent) {
    m_pickers[0] = {datePicker(parent, "dtp_startdate"), NumberCellText::StartDate};
    m_pickers[1] = {timePicker(parent, "dtp_starttime"), NumberCellText::StartTime};
    m_pickers[2] = {datePicker(parent, "dtp_enddate"), NumberCellText::EndDate};
    m_pickers[3] = {timePicker(parent, "dtp_endtime"), NumberCellText::EndTime};
    m_pickers[0].edit->setDate(QDate(2015, 3, 6));
    m_pickers[1].edit->setTime(QTime(0, 0));

    QDateTimeEdit* start = m_pickers[0].edit;
    connect(start, &QDateTimeEdit::dateChanged, this, &NumberListPickers::dtp_startdateChange);
    // The calendar is made when it first drops down; a click or key on the
    // picker comes before that, and is when its closing starts being watched.
    start->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &NumberListPickers::focusMoved);
    connect(&model, &QAbstractItemModel::dataChanged, this, &NumberListPickers::cellsChanged);
    // A shown picker follows its cell however the grid scrolls or is laid out.
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, this,
            &NumberListPickers::followAll);
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &NumberListPickers::followAll);
    grid.viewport()->installEventFilter(this);
}

void NumberListPickers::setEndPickersToNow() {
    m_pickers[2].edit->setDate(QDate::currentDate());
    m_pickers[3].edit->setTime(QTime::currentTime());
}

void NumberListPickers::sendPickersToBack() {
    for (Picker& p : m_pickers) {
        p.row = 0;
        p.edit->lower();
        follow(p);
    }
}

void NumberListPickers::strngrd3SelectCell(int column) {
    for (Picker& p : m_pickers) {
        p.shown = p.column == column;
        follow(p);
    }
}

void NumberListPickers::placeAtCurrent() {
    Picker* p = pickerFor(m_grid.currentIndex().column());
    const int row = currentRow();
    if (!p || row < 1 || m_model.cell(NumberCellText::Always, row) != QLatin1String("no"))
        return;
    p->row = row;
    p->shown = true;
    p->edit->raise();
    load(*p);
    follow(*p);
}

bool NumberListPickers::holds(const QWidget& widget) const {
    for (const Picker& p : m_pickers) {
        if (p.edit == &widget || p.edit->isAncestorOf(&widget))
            return true;
    }
    return false;
}

NumberListPickers::Picker* NumberListPickers::pickerFor(int column) {
    for (Picker& p : m_pickers) {
        if (p.column == column)
            return &p;
    }
    return nullptr;
}

NumberListPickers::Picker* NumberListPickers::pickerFor(const QObject* edit) {
    for (Picker& p : m_pickers) {
        if (p.edit == edit)
            return &p;
    }
    return nullptr;
}

int NumberListPickers::currentRow() const {
    const QModelIndex current = m_grid.currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

// Over its cell while the whole cell is in view, hidden while it is not; a
// picker that stands over no cell keeps its place behind the grid.
void NumberListPickers::follow(Picker& p) {
    if (p.row == 0) {
        // Never placed yet: somewhere under the grid, where nothing shows it.
        if (!m_grid.geometry().contains(p.edit->geometry()))
            p.edit->move(m_grid.geometry().center());
        p.edit->setVisible(p.shown);
        return;
    }
    const QRect cell = m_grid.visualRect(m_model.index(p.row - 1, p.column));
    const bool inView = m_grid.viewport()->rect().contains(cell);
    if (inView)
        p.edit->setGeometry(
            QRect(m_grid.viewport()->mapTo(&m_parent, cell.topLeft()), cell.size()));
    // A picker that scrolls out of view while it is edited is left for the grid.
    if (!inView && p.edit->hasFocus())
        m_grid.setFocus(Qt::OtherFocusReason);
    p.edit->setVisible(p.shown && inView);
}

void NumberListPickers::followAll() {
    for (Picker& p : m_pickers)
        follow(p);
}

// An empty cell or one that names no day or time the picker can hold
// leaves the picker's value as it is. QDateEdit would clamp a date outside
// its range instead of refusing it, so the range is tested first.
void NumberListPickers::load(Picker& p) {
    const QString text = m_model.cell(p.column, p.row);
    const QSignalBlocker quiet(p.edit);
    QDate date;
    QTime time;
    if (NumberCellText::isDateColumn(p.column)) {
        if (NumberCellText::toDate(text, date) && date >= p.edit->minimumDate() &&
            date <= p.edit->maximumDate())
            p.edit->setDate(date);
    } else if (NumberCellText::toTime(text, time)) {
        p.edit->setTime(time);
    }
}

QString NumberListPickers::valueText(const Picker& p) const {
    if (NumberCellText::isDateColumn(p.column))
        return p.edit->date().toString(DateFormats::shortDate());
    return p.edit->time().toString(TimeFormat);
}

// A read, an import or a toggle changes the text under a shown picker.
void NumberListPickers::cellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    for (Picker& p : m_pickers) {
        const int modelRow = p.row - 1;
        if (p.row > 0 && modelRow >= topLeft.row() && modelRow <= bottomRight.row() &&
            p.column >= topLeft.column() && p.column <= bottomRight.column())
            load(p);
    }
}

// A picker is left when the focus goes to another control of the window;
// its own calendar and a box in front of the window do not count. The grid
// taking the focus lays the picker over its current cell again, as the
// focused cell's paint does, even where that cell was current before.
void NumberListPickers::focusMoved(QWidget* old, QWidget* now) {
    Picker* p = pickerFor(old);
    if (p && now && now->window() == old->window())
        pickerExit(*p);
    if (now == &m_grid)
        placeAtCurrent();
}

// The value goes into the cell the picker stands over, changed or not.
void NumberListPickers::pickerExit(Picker& p) {
    const int row = p.row > 0 ? p.row : currentRow();
    if (row > 0)
        m_model.setCell(p.column, row, valueText(p));
    if (p.column != NumberCellText::StartDate)
        return;
    p.shown = false;
    follow(p);
    PickerChanged = false;
}

void NumberListPickers::dtp_startdateChange() {
    PickerChanged = true;
}

// A date chosen in the calendar reaches the cell as soon as it closes.
void NumberListPickers::calendarClosed() {
    Picker& start = m_pickers[0];
    if (!PickerChanged || m_grid.currentIndex().column() != NumberCellText::StartDate)
        return;
    const int row = start.row > 0 ? start.row : currentRow();
    if (row > 0)
        m_model.setCell(start.column, row, valueText(start));
    PickerChanged = false;
}

void NumberListPickers::watchCalendar() {
    QDateTimeEdit* start = m_pickers[0].edit;
    start->removeEventFilter(this);
    start->calendarWidget()->window()->installEventFilter(this);
}

bool NumberListPickers::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == m_grid.viewport()) {
        if (type == QEvent::Resize)
            followAll();
    } else if (watched == m_pickers[0].edit) {
        if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress)
            watchCalendar();
    } else if (type == QEvent::Hide) {
        calendarClosed();
    }
    return QObject::eventFilter(watched, event);
}
