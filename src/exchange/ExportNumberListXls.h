#pragma once

struct ExchangeContext;

// "Export .XLS": the whole number list as a workbook, every cell a text.
void ExportNumberListXls(ExchangeContext& context);
