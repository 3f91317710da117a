#include "CompoundFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t kHeaderBytes = 512;
constexpr std::size_t kHeaderFatEntries = 109;
constexpr std::size_t kEntryBytes = 128;
constexpr std::size_t kMiniSectorBytes = 64;
constexpr std::uint64_t kMiniStreamCutoff = 4096;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr std::uint8_t kStream = 2;
constexpr std::uint8_t kRoot = 5;

std::size_t sectorsFor(std::uint64_t size, std::size_t sectorBytes) {
    return std::size_t((size + sectorBytes - 1) / sectorBytes);
}

} // namespace

bool CompoundFile::hasSignature(ByteView file) {
    return file.holds(0, sizeof(kSignature)) &&
           std::memcmp(file.data(), kSignature, sizeof(kSignature)) == 0;
}

CompoundFile::CompoundFile(std::vector<unsigned char> file) : m_file(std::move(file)) {
    const ByteView header(m_file.data(), m_file.size());
    if (!hasSignature(header) || !header.holds(0, kHeaderBytes) || header.u16(28) != 0xFFFE)
        XlsFailure::damaged();
    const std::uint16_t shift = header.u16(30);
    if ((shift != 9 && shift != 12) || header.u16(32) != 6 || header.u32(56) != kMiniStreamCutoff)
        XlsFailure::damaged();
    m_sectorBytes = std::size_t(1) << shift;
    m_version4 = header.u16(26) == 4;
    const std::uint32_t firstDirectorySector = header.u32(48);
    const std::uint32_t firstMiniFatSector = header.u32(60);
    // A last sector cut short reads as if padded, as writers may leave it; the
    // header's bytes may move.
    m_file.resize(std::max(sectorsFor(m_file.size(), m_sectorBytes), std::size_t(1)) *
                  m_sectorBytes);
    m_sectorCount =
        std::uint32_t(std::min<std::size_t>(m_file.size() / m_sectorBytes - 1, kEndOfChain - 1));
    m_fat = table(fatSectors());
    const std::vector<std::uint32_t> directory = chain(firstDirectorySector, m_fat, m_sectorCount);
    for (const std::uint32_t number : directory) {
        const ByteView bytes = sector(number);
        m_directory.insert(m_directory.end(), bytes.data(), bytes.data() + bytes.size());
    }
    const Entry root = entry(0);
    if (root.type != kRoot)
        XlsFailure::damaged();
    if (root.size > 0) {
        m_miniStream = read(root.start, root.size);
        m_miniFat = table(chain(firstMiniFatSector, m_fat, m_sectorCount));
    }
}

ByteView CompoundFile::sector(std::uint32_t number) const {
    if (number >= m_sectorCount)
        XlsFailure::damaged();
    return ByteView(m_file.data(), m_file.size())
        .sub((std::size_t(number) + 1) * m_sectorBytes, m_sectorBytes);
}

// The header names the first 109 table sectors; a chain of extension sectors,
// each ending with the number of the next, names the rest.
std::vector<std::uint32_t> CompoundFile::fatSectors() const {
    const ByteView header(m_file.data(), kHeaderBytes);
    const std::uint32_t count = header.u32(44);
    if (count > m_sectorCount)
        XlsFailure::damaged();
    std::vector<std::uint32_t> sectors;
    for (std::size_t i = 0; i < kHeaderFatEntries && sectors.size() < count; ++i)
        sectors.push_back(header.u32(76 + 4 * i));
    const std::size_t perSector = m_sectorBytes / 4 - 1;
    std::vector<bool> seen(m_sectorCount);
    for (std::uint32_t next = header.u32(68); sectors.size() < count;) {
        const ByteView bytes = sector(next);
        if (seen[next])
            XlsFailure::damaged();
        seen[next] = true;
        for (std::size_t i = 0; i < perSector && sectors.size() < count; ++i)
            sectors.push_back(bytes.u32(4 * i));
        next = bytes.u32(4 * perSector);
    }
    return sectors;
}

std::vector<std::uint32_t> CompoundFile::table(const std::vector<std::uint32_t>& sectors) const {
    std::vector<std::uint32_t> entries;
    entries.reserve(sectors.size() * (m_sectorBytes / 4));
    for (const std::uint32_t number : sectors) {
        const ByteView bytes = sector(number);
        for (std::size_t at = 0; at < m_sectorBytes; at += 4)
            entries.push_back(bytes.u32(at));
    }
    return entries;
}

std::vector<std::uint32_t> CompoundFile::chain(std::uint32_t start,
                                               const std::vector<std::uint32_t>& next,
                                               std::size_t sectors) const {
    std::vector<std::uint32_t> found;
    std::vector<bool> seen(sectors);
    for (std::uint32_t at = start; at != kEndOfChain; at = next[at]) {
        if (at >= sectors || at >= next.size() || seen[at])
            XlsFailure::damaged();
        seen[at] = true;
        found.push_back(at);
    }
    return found;
}

std::vector<unsigned char> CompoundFile::read(std::uint32_t start, std::uint64_t size) const {
    std::vector<unsigned char> bytes;
    if (size == 0)
        return bytes;
    const std::vector<std::uint32_t> sectors = chain(start, m_fat, m_sectorCount);
    if (sectors.size() < sectorsFor(size, m_sectorBytes))
        XlsFailure::damaged();
    bytes.reserve(std::size_t(size));
    for (const std::uint32_t number : sectors) {
        const ByteView part = sector(number);
        const std::size_t take = std::min<std::size_t>(part.size(), size - bytes.size());
        bytes.insert(bytes.end(), part.data(), part.data() + take);
        if (bytes.size() == size)
            break;
    }
    return bytes;
}

std::vector<unsigned char> CompoundFile::readMini(std::uint32_t start, std::uint64_t size) const {
    std::vector<unsigned char> bytes;
    if (size == 0)
        return bytes;
    const std::vector<std::uint32_t> sectors =
        chain(start, m_miniFat, m_miniStream.size() / kMiniSectorBytes);
    if (sectors.size() < sectorsFor(size, kMiniSectorBytes))
        XlsFailure::damaged();
    for (const std::uint32_t number : sectors) {
        const unsigned char* part = m_miniStream.data() + std::size_t(number) * kMiniSectorBytes;
        const std::size_t take = std::min<std::size_t>(kMiniSectorBytes, size - bytes.size());
        bytes.insert(bytes.end(), part, part + take);
        if (bytes.size() == size)
            break;
    }
    return bytes;
}

CompoundFile::Entry CompoundFile::entry(std::uint32_t index) const {
    const ByteView all(m_directory.data(), m_directory.size());
    if (index >= all.size() / kEntryBytes)
        XlsFailure::damaged();
    const ByteView bytes = all.sub(std::size_t(index) * kEntryBytes, kEntryBytes);
    Entry found;
    found.type = bytes.u8(66);
    found.left = bytes.u32(68);
    found.right = bytes.u32(72);
    found.child = bytes.u32(76);
    found.start = bytes.u32(116);
    // Version 3 files may leave garbage in the size's high half.
    found.size = m_version4 ? bytes.u64(120) : bytes.u32(120);
    return found;
}

bool CompoundFile::named(std::uint32_t index, const std::string& name) const {
    const ByteView bytes = ByteView(m_directory.data(), m_directory.size())
                               .sub(std::size_t(index) * kEntryBytes, kEntryBytes);
    const std::uint16_t nameBytes = bytes.u16(64);
    if (nameBytes != 2 * (name.size() + 1))
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const std::uint16_t c = bytes.u16(2 * i);
        const auto lower = [](std::uint16_t u) { return u >= 'A' && u <= 'Z' ? u + 32 : u; };
        if (lower(c) != lower(std::uint8_t(name[i])))
            return false;
    }
    return true;
}

// The root's children hang in a tree of siblings; each entry is visited once.
std::optional<std::vector<unsigned char>> CompoundFile::stream(const std::string& name) const {
    const std::size_t entries = m_directory.size() / kEntryBytes;
    std::vector<bool> seen(entries);
    std::vector<std::uint32_t> pending{entry(0).child};
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        if (index == kNoEntry)
            continue;
        if (index >= entries || seen[index])
            XlsFailure::damaged();
        seen[index] = true;
        const Entry found = entry(index);
        if (found.type == kStream && named(index, name))
            return found.size < kMiniStreamCutoff ? readMini(found.start, found.size)
                                                  : read(found.start, found.size);
        pending.push_back(found.left);
        pending.push_back(found.right);
    }
    return std::nullopt;
}
