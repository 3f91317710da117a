#include "Tcustomstringgrid_his.h"

#include "ExchangeContext.h"
#include "TextExport.h"
#include "device/DeviceSeam.h"

void Tcustomstringgrid_his::ExportHistoryCsv() {
    TextExport::run(m_context, m_context.window.historyGrid(), QStringLiteral("hisinf_CSV"), true);
}
