#pragma once

#include "XlsFailure.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Bytes of a file read little-endian, each read checked against the end: a
// count or offset from the file that points outside is a damaged file.
class ByteView {
public:
    ByteView() = default;
    ByteView(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

    const unsigned char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool holds(std::size_t at, std::size_t length) const {
        return length <= m_size && at <= m_size - length;
    }

    std::uint8_t u8(std::size_t at) const { return *place(at, 1); }
    std::uint16_t u16(std::size_t at) const {
        const unsigned char* p = place(at, 2);
        return std::uint16_t(p[0] | p[1] << 8);
    }
    std::uint32_t u32(std::size_t at) const {
        const unsigned char* p = place(at, 4);
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24;
    }
    std::uint64_t u64(std::size_t at) const {
        return std::uint64_t(u32(at)) | std::uint64_t(u32(at + 4)) << 32;
    }
    double f64(std::size_t at) const {
        const std::uint64_t bits = u64(at);
        double value = 0;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }
    ByteView sub(std::size_t at, std::size_t length) const { return {place(at, length), length}; }
    ByteView from(std::size_t at) const { return sub(at, at <= m_size ? m_size - at : 1); }

private:
    const unsigned char* place(std::size_t at, std::size_t length) const {
        if (!holds(at, length))
            XlsFailure::damaged();
        return m_data + at;
    }

    const unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
};
