#pragma once

struct ExchangeContext;

// The history table's exchange: a workbook export, the load of such a
// workbook (the hidden btn5) and the ".cvs" text export.
class Tcustomstringgrid_his {
public:
    explicit Tcustomstringgrid_his(ExchangeContext& context) : m_context(context) {}

    void ExportHistoryXls();
    void LoadHistoryXls();
    void ExportHistoryCsv();

private:
    ExchangeContext& m_context;
};
