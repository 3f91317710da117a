#include "Tcustomstringgrid_basis.h"

#include "ExchangeContext.h"
#include "ExchangeDialogs.h"
#include "ExchangeNames.h"
#include "SheetWriter.h"
#include "WorkbookFile.h"
#include "device/DeviceSeam.h"
#include "device/SettingsChoices.h"
#include "device/StringGridModel.h"
#include "device/Tprogressbar_ctrl.h"
#include "device/Tstatusbar_ctrl.h"

namespace {

constexpr double Widths[] = {85, 45, 130};

// The choices in the order the profile writes them (B4, B5, B9, B10, B12, B13).
constexpr SettingsChoices::Choice Order[] = {
    SettingsChoices::Din1Type,        SettingsChoices::Din2Type,
    SettingsChoices::ArmAfterPowerOn, SettingsChoices::RelayAuthorization,
    SettingsChoices::NotifyOn,        SettingsChoices::NotifyOff,
};

} // namespace

void Tcustomstringgrid_basis::ExportProfile() {
    const QString stamp = ExchangeNames::stampNow();
    StringGridModel& grid = m_context.window.settingsGrid();
    SheetWriter sheet(grid.rows(), grid.columns());
    for (int c = 0; c < 3; ++c)
        sheet.setColumnWidth(c, Widths[c]);
    const QString chosen = m_context.dialogs.saveFileName(m_context.workingFolder(),
                                                          ExchangeNames::workbookSaveFilter(),
                                                          QStringLiteral("basicinf_R") + stamp);
    if (chosen.isEmpty())
        return;
    const QString path = WorkbookFile::target(chosen, m_context.dialogs);
    if (path.isEmpty())
        return;
    const int last = grid.rows() - 1;
    for (int r = 0; r <= last; ++r) {
        for (int c = 0; c < grid.columns(); ++c)
            sheet.setText(r, c, grid.cell(c, r));
        m_context.progress.SetProgress(quint16(r * 100 / last));
        m_context.status.ShowStatus(QStringLiteral("Save profile"));
    }
    const SettingsChoices& choices = m_context.window.choices();
    for (SettingsChoices::Choice choice : Order)
        sheet.setText(SettingsChoices::tableRow(choice), 1, choices.text(choice));
    sheet.save(path);
}
