#include "ExportNumberListCsv.h"

#include "ExchangeContext.h"
#include "TextExport.h"
#include "device/DeviceSeam.h"

void ExportNumberListCsv(ExchangeContext& context) {
    TextExport::run(context, context.window.numberGrid(), QStringLiteral("telinf_CSV"), false);
}
