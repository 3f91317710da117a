#pragma once

#include <cstdint>

// What the .xls reader program writes to its standard output and how it ends,
// shared by the program (no Qt) and the exchange that checks it (XlsCellStream).
//
// Records, little-endian, nothing between them:
//   'c' row:u32 column:u32 type:u8 length:u32 payload[length]   one cell
//   'e'                                                          the end, last byte
// Cells come row by row, each after the one before, empty cells left out.
namespace XlsCellFormat {

constexpr char kCellTag = 'c';
constexpr char kEndTag = 'e';

// A cell's type and what its payload holds.
constexpr char kInteger = 'i';  // a signed 32-bit number
constexpr char kDouble = 'f';   // an IEEE 754 double
constexpr char kText = 's';     // UTF-8 text
constexpr char kDate = 'd';     // UTF-8 "yyyy-MM-dd"
constexpr char kDateTime = 'm'; // UTF-8 "yyyy-MM-dd HH:mm:ss"
constexpr char kTime = 't';     // UTF-8 "HH:mm:ss"

// A BIFF string holds at most 65535 UTF-16 units, each at most 3 bytes of UTF-8.
constexpr std::uint32_t kMaxTextBytes = 65535 * 3;

// How the program ends when it writes no cells.
constexpr int kExitRead = 0;
constexpr int kExitUsage = 2;
constexpr int kExitProtected = 3;
constexpr int kExitNotWorkbook = 4;
constexpr int kExitDamaged = 5;

} // namespace XlsCellFormat
