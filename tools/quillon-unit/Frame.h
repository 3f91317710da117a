#pragma once

#include "Bytes.h"

#include <cstddef>
#include <cstdint>
#include <utility>

// One frame of the serial protocol, in either direction.
class Frame {
public:
    static constexpr std::uint8_t StartMark = 0x23;
    static constexpr std::size_t HeaderSize = 7; // command, address, length
    static constexpr std::size_t MaxPayload = 256;

    explicit Frame(std::uint8_t command, std::uint32_t address, Bytes payload)
        : m_command(command), m_address(address), m_payload(std::move(payload)) {}

    std::uint8_t command() const { return m_command; }
    std::uint32_t address() const { return m_address; }
    const Bytes& payload() const { return m_payload; }

    // Start mark, header, payload and checksum, ready for the wire.
    Bytes encode() const;
    // XOR of bytes [first, last), the rule that guards every frame.
    static std::uint8_t checksum(const Bytes& bytes, std::size_t first, std::size_t last);

private:
    std::uint8_t m_command = 0;
    std::uint32_t m_address = 0;
    Bytes m_payload;
};
