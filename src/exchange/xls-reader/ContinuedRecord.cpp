#include "ContinuedRecord.h"

#include "BiffStrings.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kWide = 0x01;
constexpr std::uint8_t kPhonetic = 0x04;
constexpr std::uint8_t kRich = 0x08;
constexpr std::uint64_t kRunBytes = 4;

} // namespace

ContinuedRecord::ContinuedRecord(std::vector<ByteView> parts) : m_parts(std::move(parts)) {
    if (m_parts.empty())
        m_parts.emplace_back();
}

void ContinuedRecord::nextPart() {
    if (m_part + 1 >= m_parts.size())
        XlsFailure::damaged();
    ++m_part;
    m_at = 0;
}

std::uint8_t ContinuedRecord::u8() {
    while (atPartEnd())
        nextPart();
    return m_parts[m_part].u8(m_at++);
}

std::uint16_t ContinuedRecord::u16() {
    const std::uint16_t low = u8();
    return std::uint16_t(low | u8() << 8);
}

std::uint32_t ContinuedRecord::u32() {
    const std::uint32_t low = u16();
    return low | std::uint32_t(u16()) << 16;
}

void ContinuedRecord::skip(std::uint64_t length) {
    while (length > 0) {
        while (atPartEnd())
            nextPart();
        const std::size_t step =
            std::size_t(std::min<std::uint64_t>(length, m_parts[m_part].size() - m_at));
        m_at += step;
        length -= step;
    }
}

void ContinuedRecord::characters(std::uint32_t count, bool wide, std::u16string& units) {
    while (count > 0) {
        if (atPartEnd()) {
            nextPart();
            wide = (m_parts[m_part].u8(m_at++) & kWide) != 0;
            continue;
        }
        const ByteView& part = m_parts[m_part];
        if (wide) {
            units.push_back(char16_t(part.u16(m_at)));
            m_at += 2;
        } else {
            units.push_back(char16_t(part.u8(m_at++)));
        }
        --count;
    }
}

std::string ContinuedRecord::unicodeString() {
    const std::uint16_t count = u16();
    const std::uint8_t flags = u8();
    const std::uint16_t runs = (flags & kRich) ? u16() : 0;
    const std::uint32_t phonetic = (flags & kPhonetic) ? u32() : 0;
    std::u16string units;
    units.reserve(count);
    characters(count, (flags & kWide) != 0, units);
    skip(kRunBytes * runs + phonetic);
    return BiffStrings::utf8(units);
}
