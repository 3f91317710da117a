#pragma once

#include "Bytes.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

// Lays out the fields of one memory structure (a page, an entry, a record).
class FieldWriter {
public:
    explicit FieldWriter(std::size_t size, std::uint8_t fill) : m_bytes(size, fill) {}

    // The bytes as they are, no terminator.
    void put(std::size_t offset, const std::string& text);
    void put(std::size_t offset, std::initializer_list<std::uint8_t> bytes);
    // Cut to the width, ended by one 0x00 when shorter.
    void terminated(std::size_t offset, std::size_t width, const std::string& text);
    // Little-endian, as the unit keeps its numbers.
    void number16(std::size_t offset, std::uint16_t value);
    void number32(std::size_t offset, std::uint32_t value);

    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};
