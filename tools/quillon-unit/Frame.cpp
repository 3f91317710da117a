/*
 * Turns a frame into bytes for the wire and computes the XOR checksum that incoming requests are
 * also checked against.
 */
#include "Frame.h"

Bytes Frame::encode() const {
    const std::size_t length = m_payload.size();
    Bytes bytes;
    bytes.reserve(1 + HeaderSize + length + 1);
    for (const std::uint32_t value :
         {std::uint32_t{StartMark}, std::uint32_t{m_command}, m_address >> 24, m_address >> 16,
          m_address >> 8, m_address, std::uint32_t(length >> 8), std::uint32_t(length)})
        bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.insert(bytes.end(), m_payload.begin(), m_payload.end());
    // The sum starts past the start mark. A Read (0x83) of 0x00031000 with no payload sends 23 83
    // 00 03 10 00 00 00, then 0x83^0x03^0x10 = 0x90.
    bytes.push_back(checksum(bytes, 1, bytes.size()));
    return bytes;
}

std::uint8_t Frame::checksum(const Bytes& bytes, std::size_t first, std::size_t last) {
    std::uint8_t sum = 0;
    for (std::size_t i = first; i < last; ++i)
        sum ^= bytes[i];
    return sum;
}
