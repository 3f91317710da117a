#pragma once

#include "ByteView.h"

#include <cstdint>
#include <string>
#include <vector>

// A record and the CONTINUE records after it, read as one run of bytes, save
// that a string's characters carried into a CONTINUE record start it with a
// fresh flag byte saying whether they are one or two bytes wide.
class ContinuedRecord {
public:
    explicit ContinuedRecord(std::vector<ByteView> parts);

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    void skip(std::uint64_t length);
    // A BIFF8 string: its character count and flags, its characters, then
    // its formatting runs and phonetic block, which are skipped. UTF-8.
    std::string unicodeString();

private:
    bool atPartEnd() const { return m_at == m_parts[m_part].size(); }
    void nextPart();
    void characters(std::uint32_t count, bool wide, std::u16string& units);

    std::vector<ByteView> m_parts;
    std::size_t m_part = 0;
    std::size_t m_at = 0;
};
