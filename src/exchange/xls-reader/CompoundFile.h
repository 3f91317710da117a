#pragma once

#include "ByteView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The streams of a compound file (the container of .xls workbooks): header,
// sector allocation table with its extension, directory and mini stream. Every
// sector number is checked against the file and every chain is followed once
// at most over each sector, so a damaged file is refused, never looped on.
class CompoundFile {
public:
    // Throws XlsFailure when the file is no whole compound file.
    explicit CompoundFile(std::vector<unsigned char> file);

    static bool hasSignature(ByteView file);

    // The stream of that name directly under the root, its name compared
    // without regard to ASCII case; none when there is no such stream.
    std::optional<std::vector<unsigned char>> stream(const std::string& name) const;

private:
    struct Entry {
        std::uint8_t type = 0;
        std::uint32_t left = 0;
        std::uint32_t right = 0;
        std::uint32_t child = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    ByteView sector(std::uint32_t number) const;
    std::vector<std::uint32_t> fatSectors() const;
    std::vector<std::uint32_t> table(const std::vector<std::uint32_t>& sectors) const;
    std::vector<std::uint32_t> chain(std::uint32_t start, const std::vector<std::uint32_t>& next,
                                     std::size_t sectors) const;
    std::vector<unsigned char> read(std::uint32_t start, std::uint64_t size) const;
    std::vector<unsigned char> readMini(std::uint32_t start, std::uint64_t size) const;
    Entry entry(std::uint32_t index) const;
    bool named(std::uint32_t index, const std::string& name) const;

    std::vector<unsigned char> m_file;
    std::size_t m_sectorBytes = 0;
    std::uint32_t m_sectorCount = 0;
    bool m_version4 = false;
    std::vector<std::uint32_t> m_fat;
    std::vector<unsigned char> m_directory;
    std::vector<std::uint32_t> m_miniFat;
    std::vector<unsigned char> m_miniStream;
};
