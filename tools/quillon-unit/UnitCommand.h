#pragma once

#include <cstdint>

// Command bytes the unit understands.
namespace UnitCommand {
constexpr std::uint8_t SetClock = 0x03;
constexpr std::uint8_t CheckingMode = 0x04;
constexpr std::uint8_t Write = 0x82;
constexpr std::uint8_t Read = 0x83;
constexpr std::uint8_t DeleteHistory = 0x85;
} // namespace UnitCommand
