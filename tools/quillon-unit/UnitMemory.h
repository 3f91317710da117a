#pragma once

#include "Bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The unit's memory as one flat image; never-written flash reads 0xFF.
class UnitMemory {
public:
    static constexpr std::uint8_t Erased = 0xFF;

    explicit UnitMemory(std::size_t size) : m_image(size, Erased) {}

    std::size_t size() const { return m_image.size(); }
    // Bytes past the end of the image read as erased.
    Bytes read(std::uint32_t address, std::size_t count) const;
    // Bytes that would fall past the end are dropped.
    void store(std::uint32_t address, const Bytes& bytes);
    void fill(std::uint32_t address, std::size_t count, std::uint8_t value);

    // False when the file does not exist; throws when it cannot be used.
    bool load(const std::string& path);
    void save(const std::string& path) const;

private:
    Bytes m_image;
};
