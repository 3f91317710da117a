/*
 * Turns 1-based rows and pages into byte addresses. Row 9 is 0x1000 + 8 * 32 = 0x1100, the first
 * entry of page 2.
 */
#include "MemoryLayout.h"

std::uint32_t MemoryLayout::numberEntryAddress(std::uint32_t row) const {
    return NumberListBase + (row - 1) * EntrySize;
}

std::uint32_t MemoryLayout::historyRecordAddress(std::uint32_t page, std::uint32_t slot) const {
    return m_historyBase + (page - 1) * PageSize + slot * RecordSize;
}
