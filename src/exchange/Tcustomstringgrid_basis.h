#pragma once

struct ExchangeContext;

// The settings profile: the settings table with its six choices as a
// workbook.
class Tcustomstringgrid_basis {
public:
    explicit Tcustomstringgrid_basis(ExchangeContext& context) : m_context(context) {}

    void ExportProfile();

private:
    ExchangeContext& m_context;
};
