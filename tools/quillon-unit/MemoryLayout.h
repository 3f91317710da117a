#pragma once

#include <cstdint>

// Where each area of the unit's memory lies. The earlier firmware has a third
// of the number list and keeps its history lower down.
class MemoryLayout {
public:
    static constexpr std::uint32_t PageSize = 256;
    static constexpr std::uint32_t SettingsBase = 0x0000;
    static constexpr std::uint32_t SettingsPages = 2;
    static constexpr std::uint32_t NumberListBase = 0x1000;
    static constexpr std::uint32_t EntriesPerPage = 8;
    static constexpr std::uint32_t EntrySize = 32;
    static constexpr std::uint32_t HistoryPages = 500;
    static constexpr std::uint32_t RecordsPerPage = 2;
    static constexpr std::uint32_t RecordSize = 128;

    static MemoryLayout current() { return MemoryLayout(false, 375, 0x30000); }
    static MemoryLayout legacy() { return MemoryLayout(true, 125, 0x10000); }

    bool isLegacy() const { return m_legacy; }
    std::uint32_t numberListPages() const { return m_numberListPages; }
    std::uint32_t historyBase() const { return m_historyBase; }
    std::uint32_t historySize() const { return HistoryPages * PageSize; }
    std::uint32_t imageSize() const { return m_historyBase + historySize(); }

    // Both counted from 1, as the pages are numbered.
    std::uint32_t numberEntryAddress(std::uint32_t row) const;
    std::uint32_t historyRecordAddress(std::uint32_t page, std::uint32_t slot) const;

private:
    explicit MemoryLayout(bool legacy, std::uint32_t numberListPages, std::uint32_t historyBase)
        : m_legacy(legacy), m_numberListPages(numberListPages), m_historyBase(historyBase) {}

    bool m_legacy = false;
    std::uint32_t m_numberListPages = 0;
    std::uint32_t m_historyBase = 0;
};
