#pragma once

struct ExchangeContext;

// "Export .CSV": every row of the number list as a ".cvs" text file.
void ExportNumberListCsv(ExchangeContext& context);
