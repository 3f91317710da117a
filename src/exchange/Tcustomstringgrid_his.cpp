#include "Tcustomstringgrid_his.h"

#include "ExchangeContext.h"
#include "ExchangeDialogs.h"
#include "ExchangeNames.h"
#include "SheetWriter.h"
#include "TextExport.h"
#include "WorkbookFile.h"
#include "WorkbookReader.h"
#include "device/DeviceSeam.h"
#include "device/StringGridModel.h"
#include "device/Tprogressbar_ctrl.h"
#include "device/Tstatusbar_ctrl.h"

namespace {

constexpr double Widths[] = {5, 16, 13, 13, 16, 16, 22, 22};

} // namespace

void Tcustomstringgrid_his::ExportHistoryXls() {
    const QString stamp = ExchangeNames::stampNow();
    const StringGridModel& grid = m_context.window.historyGrid();
    SheetWriter sheet(grid.rows(), grid.columns());
    sheet.setTextFormat();
    sheet.setColumnWidths(Widths);
    const QString path = WorkbookFile::choose(m_context, QStringLiteral("hisinf_R") + stamp);
    if (path.isEmpty())
        return;
    const int last = grid.rows() - 1;
    for (int r = 0; r <= last; ++r) {
        sheet.setRowTexts(r, grid);
        if (r > 0)
            m_context.progress.SetProgress(quint16(r * 100 / last));
        m_context.status.ShowStatus(
            QStringLiteral("historical information records:%1/%2").arg(r).arg(last));
    }
    sheet.save(path);
}

// Any workbook is taken; only what the sheet holds for columns 1..7 of the
// data rows reaches the table.
void Tcustomstringgrid_his::LoadHistoryXls() {
    const QString path = m_context.dialogs.openFileName(m_context.workingFolder(), QString());
    if (path.isEmpty())
        return;
    StringGridModel& grid = m_context.window.historyGrid();
    const SheetCells sheet = WorkbookReader::read(path, grid.rows(), grid.columns());
    for (int r = 1; r < grid.rows(); ++r) {
        for (int c = 1; c < grid.columns(); ++c)
            grid.setCell(c, r, sheet.valueText(r, c));
    }
}

void Tcustomstringgrid_his::ExportHistoryCsv() {
    TextExport::run(m_context, m_context.window.historyGrid(), QStringLiteral("hisinf_CSV"), true);
}
