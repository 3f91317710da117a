#include "SettingsEditor.h"

#include "SettingsCellDelegate.h"
#include "SettingsGrid.h"
#include "WheelGuard.h"
#include "device/AnsiCodePage.h"
#include "device/StringGridModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QWheelEvent>

#include <iterator>

namespace {

enum class Input { Choice, Digits, Text };

struct RowRule {
    Input input;
    int cap;  // bytes of typed text that end the row's input
    int next; // the row the selection then moves to
};

// Indexed by grid row; row 0 is the header. The caps are the widths of the
// unit's fields, which is why the SIM number takes 22 digits, one more than
// its description says, and the server port any five characters.
constexpr RowRule Rules[] = {
    {Input::Text, 0, 0},    // header
    {Input::Digits, 4, 2},  // password
    {Input::Digits, 22, 3}, // SIM card number
    {Input::Choice, 0, 4},  // DIN1 type
    {Input::Choice, 0, 5},  // DIN2 type
    {Input::Text, 40, 6},   // DIN1 alarm text
    {Input::Text, 40, 7},   // DIN2 alarm text
    {Input::Digits, 3, 8},  // auto arm
    {Input::Choice, 0, 9},  // arm after power on
    {Input::Choice, 0, 10}, // relay authorization
    {Input::Digits, 3, 11}, // relay on timer
    {Input::Choice, 0, 12}, // notify on
    {Input::Choice, 0, 13}, // notify off
    {Input::Text, 40, 14},  // relay on text
    {Input::Text, 40, 15},  // relay off text
    {Input::Digits, 3, 16}, // power failure delay
    {Input::Digits, 3, 17}, // self-check interval
    {Input::Digits, 4, 18}, // upload interval
    {Input::Text, 32, 19},  // server address
    {Input::Text, 5, 20},   // server port
    {Input::Text, 16, 21},  // APN
    {Input::Text, 16, 22},  // GPRS user name
    {Input::Text, 16, 21},  // GPRS password: the last row goes back
};

constexpr int FirstRow = 1;
constexpr int LastRow = int(std::size(Rules)) - 1;

// Characters are counted as the user sees them: a double-byte character is
// one, and so is a pair of UTF-16 surrogates.
bool startsPair(const QString& text, qsizetype at) {
    return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
}

QString withoutLastCharacter(const QString& text) {
    const qsizetype n = text.size();
    return text.left(n >= 2 && startsPair(text, n - 2) ? n - 2 : n - 1);
}

QString firstCharacters(const QString& text, int count) {
    qsizetype end = 0;
    for (int i = 0; i < count && end < text.size(); ++i)
        end += startsPair(text, end) ? 2 : 1;
    return text.left(end);
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

SettingsEditor::SettingsEditor(SettingsGrid& grid, StringGridModel& cells, QObject* parent)
    : QObject(parent), m_grid(grid), m_cells(cells) {
    auto* delegate = new SettingsCellDelegate(&grid);
    grid.setItemDelegate(delegate);
    connect(delegate, &SettingsCellDelegate::textEdited, this, &SettingsEditor::cellTextEdited);
    connect(&grid, &SettingsGrid::typedOverCombo, this, &SettingsEditor::cellTextEdited);
}

// A combo takes the focus by click or Tab, never by the wheel, so that a
// wheel rolled over the table changes no choice that Save would send.
void SettingsEditor::watchCombo(QComboBox& combo, int row) {
    m_comboRows.insert(&combo, row);
    WheelGuard::guard(combo);
    combo.installEventFilter(this);
}

void SettingsEditor::cellTextEdited(const QModelIndex& index, const QString& text) {
    const int column = index.column();
    const int row = index.row() + 1;
    m_cells.setCell(column, row, text);
    strngrd_writeSetEditText(column, row, text);
}

void SettingsEditor::strngrd_writeSetEditText(int column, int row, const QString& text) {
    if (row < FirstRow || row > LastRow)
        return;
    const RowRule& rule = Rules[row];
    // The value of a choice row is its combo's item; the cell takes no text.
    if (rule.input == Input::Choice) {
        m_cells.setCell(column, row, QString());
        moveTo(column, rule.next);
        return;
    }
    QString kept = text;
    // Only the last character is looked at: a letter put in front stays. A
    // low surrogate is no digit, so its pair goes whole.
    if (rule.input == Input::Digits && !text.isEmpty() && !isAsciiDigit(text.back())) {
        kept = withoutLastCharacter(text);
        m_cells.setCell(column, row, kept);
    }
    // The cap counts the bytes of the text as typed but cuts by characters.
    if (AnsiCodePage::byteLength(text) >= rule.cap) {
        m_cells.setCell(column, row, firstCharacters(kept, rule.cap));
        moveTo(column, rule.next);
    }
}

// A combo is left for another control, not for its own list (whose view
// may take the focus as it opens) nor when the window loses the focus.
// The wheel over a combo, focused or not, scrolls the table instead.
bool SettingsEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        m_grid.scrollOneRow(static_cast<const QWheelEvent&>(*event));
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        const auto& combo = *static_cast<QComboBox*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            !combo.view()->isVisible())
            cbbExit(combo);
    }
    return QObject::eventFilter(watched, event);
}

// Only a copy for the user: the unit is given the combo's item index.
void SettingsEditor::cbbExit(const QComboBox& combo) {
    m_cells.setCell(1, m_comboRows.value(&combo), combo.currentText());
}

// Moving the current cell closes the editor; the next key typed opens one
// on the new row.
void SettingsEditor::moveTo(int column, int row) {
    m_grid.selectionModel()->setCurrentIndex(m_cells.index(row - 1, column),
                                             QItemSelectionModel::ClearAndSelect);
}
