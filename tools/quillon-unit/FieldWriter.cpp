/*
 * Builds one structure in a buffer of fixed size and fill byte, writing each field at its offset.
 * The text, terminated and number writers all go through the two put overloads, so no write
 * changes the buffer's size.
 */
#include "FieldWriter.h"

#include <algorithm>

void FieldWriter::put(std::size_t offset, const std::string& text) {
    std::copy(text.begin(), text.end(), m_bytes.begin() + offset);
}

void FieldWriter::put(std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + offset);
}

void FieldWriter::terminated(std::size_t offset, std::size_t width, const std::string& text) {
    put(offset, text.substr(0, width));
    if (text.size() < width)
        m_bytes[offset + text.size()] = 0x00;
}

// Low byte first, so 8080 (0x1F90) is written as 0x90 0x1F.
void FieldWriter::number16(std::size_t offset, std::uint16_t value) {
    put(offset, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
}

void FieldWriter::number32(std::size_t offset, std::uint32_t value) {
    put(offset, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                 static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
}
