#include "ImportNumberListXls.h"

#include "ExchangeContext.h"
#include "ExchangeDialogs.h"
#include "ExchangeNames.h"
#include "NumberListCheck.h"
#include "WorkbookReader.h"
#include "device/BuildProfile.h"
#include "device/DeviceSeam.h"
#include "device/StringGridModel.h"
#include "device/Tprogressbar_ctrl.h"
#include "device/Tstatusbar_ctrl.h"

namespace {

void loadEntries(ExchangeContext& context, const SheetCells& sheet) {
    StringGridModel& grid = context.window.numberGrid();
    const int last = grid.rows() - 1;
    for (int j = 1; j <= last; ++j) {
        for (int c = 1; c <= 5; ++c)
            grid.setCell(c, j, sheet.valueText(j, c));
        // The Delete mark stays the table's own.
        grid.setCell(6, j,
                     sheet.text(j, 6) == u"yes" ? QStringLiteral("yes") : QStringLiteral("no"));
        context.progress.SetProgress(quint16(j * 100 / last));
        context.status.ShowStatus(QStringLiteral("Import.xls"));
    }
}

} // namespace

void ImportNumberListXls(ExchangeContext& context) {
    const QString path =
        context.dialogs.openFileName(context.workingFolder(), ExchangeNames::workbookOpenFilter());
    if (path.isEmpty())
        return;
    const StringGridModel& grid = context.window.numberGrid();
    const SheetCells sheet = WorkbookReader::read(path, grid.rows(), grid.columns());
    if (sheet.text(0, 0) != QStringLiteral("Serial")) {
        context.dialogs.showMessage(QStringLiteral("Wrong format of the setting profile"));
        return;
    }
    const QVector<int> failing = NumberListCheck::failures(sheet, context.profile.numberEntries);
    if (!failing.isEmpty()) {
        context.dialogs.showMessage(NumberListCheck::message(failing));
        return;
    }
    loadEntries(context, sheet);
}
