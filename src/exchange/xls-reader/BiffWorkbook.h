#pragma once

#include "BiffRecords.h"
#include "CodePage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A BIFF8 or BIFF5 workbook stream: the workbook globals (sheets, active tab,
// date system, code page, cell formats, shared strings) and the cells of the
// sheet that is active when the workbook opens, within the rows and columns
// asked for. Numbers keep their format for the exchange to tell dates by.
class BiffWorkbook {
public:
    // A cell as XlsCellFormat carries it.
    struct Cell {
        std::uint32_t row = 0;
        std::uint32_t column = 0;
        char type = 0;
        std::string payload;
    };

    // Throws XlsFailure: damaged, protected, or an older format.
    BiffWorkbook(ByteView stream, std::uint32_t rows, std::uint32_t columns);

    // Whether a stream starts with the BOF of a format before BIFF5.
    static bool startsOlderFormat(ByteView stream);

    bool from1904() const { return m_from1904; }
    // In the order of their places, one for each.
    const std::vector<Cell>& cells() const { return m_cells; }

private:
    struct Place {
        char type = 0;
        std::string payload;
        bool shared = false; // payload waits for shared string `index`
        std::uint32_t index = 0;
    };

    void readGlobals();
    void readGlobalRecord(const BiffRecords::Record& record);
    void readFormat(ByteView data);
    void readSheet(std::size_t at);
    void readCell(const BiffRecords::Record& record);
    void readFormula(ByteView data);
    void readMulRk(ByteView data);
    void readMulBlank(ByteView data);
    void awaitText(BiffRecords& records, const BiffRecords::Record& record);
    std::string text(ByteView data);
    const CodePage& codePage();
    std::string numberPayload(double value, std::uint16_t xf) const;
    void put(std::uint16_t row, std::uint16_t column, Place place);
    void erase(std::uint16_t row, std::uint16_t column);
    void resolveSharedStrings();

    ByteView m_stream;
    std::uint32_t m_rows;
    std::uint32_t m_columns;
    bool m_biff8 = true;
    bool m_from1904 = false;
    std::uint16_t m_codePage = 1252;
    std::unique_ptr<CodePage> m_converter;
    bool m_windowSeen = false;
    std::uint16_t m_activeTab = 0;
    std::vector<std::uint32_t> m_sheets;
    std::vector<std::uint16_t> m_cellFormats;
    std::map<std::uint16_t, std::string> m_formatCodes;
    std::vector<ByteView> m_sharedStrings;
    bool m_inSharedStrings = false;
    std::map<std::uint64_t, Place> m_places;
    std::uint64_t m_formulaAwaitingText = 0;
    bool m_awaitingText = false;
    std::vector<Cell> m_cells;
};
