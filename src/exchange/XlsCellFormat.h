#pragma once

#include <cstdint>

// What the .xls reader program writes to its standard output and how it ends,
// shared by the program (no Qt) and the exchange that checks it (XlsCellStream).
//
// Records, little-endian, nothing between them:
//   'w' from1904:u8                                              the date system, first
//   'c' row:u32 column:u32 type:u8 length:u32 payload[length]   one cell
//   'e'                                                          the end, last byte
// Cells come row by row, each after the one before, empty cells left out.
namespace XlsCellFormat {

constexpr char kDateSystemTag = 'w';
constexpr char kCellTag = 'c';
constexpr char kEndTag = 'e';

// A cell's type and what its payload holds.
// A number as stored, with its cell's number format, for the exchange to tell
// a date by: value:f64 formatId:u16 hasCode:u8, then the format's code in
// UTF-8 when hasCode is 1 (a built-in format the workbook does not spell out
// has none).
constexpr char kNumber = 'n';
constexpr char kText = 's';    // UTF-8 text
constexpr char kBoolean = 'b'; // u8: 0 or 1
constexpr char kError = 'x';   // u8: the workbook's error code (0x07 is #DIV/0!)

constexpr std::uint32_t kNumberHeadBytes = 8 + 2 + 1;
// A BIFF string holds at most 65535 UTF-16 units, each at most 3 bytes of UTF-8.
constexpr std::uint32_t kMaxTextBytes = 65535 * 3;
constexpr std::uint32_t kMaxPayloadBytes = kNumberHeadBytes + kMaxTextBytes;

// How the program ends when it writes no cells.
constexpr int kExitRead = 0;
constexpr int kExitUsage = 2;
constexpr int kExitProtected = 3;
constexpr int kExitNotWorkbook = 4;
constexpr int kExitDamaged = 5;
constexpr int kExitOlderFormat = 6;

} // namespace XlsCellFormat
