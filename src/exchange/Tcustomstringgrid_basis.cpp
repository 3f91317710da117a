#include "Tcustomstringgrid_basis.h"

#include "ExchangeContext.h"
#include "ExchangeDialogs.h"
#include "ExchangeNames.h"
#include "SheetWriter.h"
#include "WorkbookFile.h"
#include "WorkbookReader.h"
#include "device/DeviceSeam.h"
#include "device/IntegerText.h"
#include "device/StringGridModel.h"
#include "device/Tprogressbar_ctrl.h"
#include "device/Tstatusbar_ctrl.h"

namespace {

constexpr double Widths[] = {85, 45, 130};

// The choices in the order the profile writes and reads them (B4, B5, B9, B10, B12, B13).
constexpr SettingsChoices::Choice Order[] = {
    SettingsChoices::Din1Type,        SettingsChoices::Din2Type,
    SettingsChoices::ArmAfterPowerOn, SettingsChoices::RelayAuthorization,
    SettingsChoices::NotifyOn,        SettingsChoices::NotifyOff,
};

// The item a choice cell selects by its first character. An empty cell, as an
// export of a choice without selection writes it, selects none.
int choiceIndex(const QString& cell) {
    if (cell.isEmpty())
        return -1;
    return IntegerText::StrToInt(cell.left(1));
}

} // namespace

void Tcustomstringgrid_basis::ExportProfile() {
    const QString stamp = ExchangeNames::stampNow();
    StringGridModel& grid = m_context.window.settingsGrid();
    SheetWriter sheet(grid.rows(), grid.columns());
    sheet.setColumnWidths(Widths);
    const QString path = WorkbookFile::choose(m_context, QStringLiteral("basicinf_R") + stamp);
    if (path.isEmpty())
        return;
    const int last = grid.rows() - 1;
    for (int r = 0; r <= last; ++r) {
        sheet.setRowTexts(r, grid);
        m_context.progress.SetProgress(quint16(r * 100 / last));
        m_context.status.ShowStatus(QStringLiteral("Save profile"));
    }
    const SettingsChoices& choices = m_context.window.choices();
    for (SettingsChoices::Choice choice : Order)
        sheet.setText(SettingsChoices::tableRow(choice), 1, choices.text(choice));
    sheet.save(path);
}

void Tcustomstringgrid_basis::ImportProfile() {
    const QString path = m_context.dialogs.openFileName(m_context.workingFolder(),
                                                        ExchangeNames::workbookOpenFilter());
    if (path.isEmpty())
        return;
    StringGridModel& grid = m_context.window.settingsGrid();
    const SheetCells sheet = WorkbookReader::read(path, grid.rows(), grid.columns());
    if (sheet.text(0, 0) != QStringLiteral("Items")) {
        m_context.dialogs.showMessage(QStringLiteral("Wrong format of the setting profile"));
        return;
    }
    // Every choice cell is read before anything changes, so a bad one imports nothing.
    const ChoiceIndexes indexes = choiceIndexes(sheet);
    loadRows(sheet);
    SettingsChoices& choices = m_context.window.choices();
    for (int i = 0; i < SettingsChoices::Count; ++i)
        choices.setIndex(Order[i], indexes[i]);
}

Tcustomstringgrid_basis::ChoiceIndexes
Tcustomstringgrid_basis::choiceIndexes(const SheetCells& sheet) {
    ChoiceIndexes indexes{};
    for (int i = 0; i < SettingsChoices::Count; ++i)
        indexes[i] = choiceIndex(sheet.valueText(SettingsChoices::tableRow(Order[i]), 1));
    return indexes;
}

void Tcustomstringgrid_basis::loadRows(const SheetCells& sheet) {
    StringGridModel& grid = m_context.window.settingsGrid();
    const int last = grid.rows() - 1;
    for (int r = 1; r <= last; ++r) {
        for (int c = 1; c < grid.columns(); ++c)
            grid.setCell(c, r, sheet.valueText(r, c));
        m_context.progress.SetProgress(quint16(r * 100 / last));
        m_context.status.ShowStatus(QStringLiteral("Load profile"));
    }
}
