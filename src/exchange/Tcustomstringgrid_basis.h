#pragma once

#include "device/SettingsChoices.h"

#include <array>

struct ExchangeContext;
class SheetCells;

// The settings profile: the settings table with its six choices as a
// workbook, and back.
class Tcustomstringgrid_basis {
public:
    explicit Tcustomstringgrid_basis(ExchangeContext& context) : m_context(context) {}

    void ExportProfile();
    void ImportProfile();

private:
    using ChoiceIndexes = std::array<int, SettingsChoices::Count>;
    static ChoiceIndexes choiceIndexes(const SheetCells& sheet);
    void loadRows(const SheetCells& sheet);

    ExchangeContext& m_context;
};
