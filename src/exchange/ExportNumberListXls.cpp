#include "ExportNumberListXls.h"

#include "ExchangeContext.h"
#include "ExchangeDialogs.h"
#include "ExchangeNames.h"
#include "SheetWriter.h"
#include "WorkbookFile.h"
#include "device/DeviceSeam.h"
#include "device/StringGridModel.h"
#include "device/Tprogressbar_ctrl.h"
#include "device/Tstatusbar_ctrl.h"

namespace {

// Always(V) and Delete(V) keep the spreadsheet's default width.
constexpr double Widths[] = {4, 20, 16, 16, 16, 16};

} // namespace

void ExportNumberListXls(ExchangeContext& context) {
    const QString stamp = ExchangeNames::stampNow();
    const StringGridModel& grid = context.window.numberGrid();
    SheetWriter sheet(grid.rows(), grid.columns());
    sheet.setTextFormat();
    sheet.setColumnWidths(Widths);
    const QString path = WorkbookFile::choose(context, QStringLiteral("telinf_R") + stamp);
    if (path.isEmpty())
        return;
    const int last = grid.rows() - 1;
    for (int r = 0; r <= last; ++r) {
        sheet.setRowTexts(r, grid);
        if (r == 0)
            continue;
        context.progress.SetProgress(quint16(r * 100 / last));
        context.status.ShowStatus(QStringLiteral("Save:%1/%2").arg(r).arg(last));
    }
    sheet.save(path);
    context.window.setStatusText(QString());
}
