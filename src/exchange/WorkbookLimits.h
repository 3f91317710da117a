#pragma once

#include <QtGlobal>

// What a workbook may hold before the reader refuses it. The tables need a few
// hundred kilobytes; the limits keep a hostile file from taking the memory.
namespace WorkbookLimits {
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
constexpr qint64 kMaxPartBytes = 64 * 1024 * 1024;
constexpr int kMaxRow = 1048576; // XFD1048576 is the last cell of a sheet
constexpr int kMaxColumn = 16384;
} // namespace WorkbookLimits
