#pragma once

struct ExchangeContext;

// "Import .XLS": a number-list workbook into the list, once every entry that
// needs dates and times has passed the check.
void ImportNumberListXls(ExchangeContext& context);
