#pragma once

#include <QString>

// What a workbook may hold before the reader refuses it. The tables need a few
// hundred kilobytes; the limits keep a hostile file from taking the memory.
namespace WorkbookLimits {
constexpr qint64 kMebibyte = 1024 * 1024;
// The file is only held, while the parts read from it are worked through: a
// workbook may carry far more that is never read (pictures, other sheets).
constexpr qint64 kMaxFileBytes = 64 * kMebibyte;
// One budget for everything a file's parts inflate to, not one for each part.
// A full number list inflates to about 1.1 MB.
constexpr qint64 kMaxInflatedBytes = 16 * kMebibyte;
constexpr int kMaxRow = 1048576; // XFD1048576 is the last cell of a sheet
constexpr int kMaxColumn = 16384;
// The spreadsheet's own cap on a cell's text.
constexpr int kMaxCellChars = 32767;
// An XML item (a text, a comment, a tag) of a part is refused once it passes
// this many characters as written: a capped text with every character escaped
// ("_x005F_" is seven) stays under it.
constexpr qint64 kMaxXmlItemChars = 8 * qint64(kMaxCellChars);
// No spreadsheet part nests more than about ten elements deep; the XML reader
// keeps an entry for every open one.
constexpr int kMaxXmlDepth = 64;

inline QString fileTooLarge() {
    return QStringLiteral("it is too large (more than %1 MiB)").arg(kMaxFileBytes / kMebibyte);
}

inline QString partsTooLarge() {
    return QStringLiteral("it is too large (its parts inflate past %1 MiB)")
        .arg(kMaxInflatedBytes / kMebibyte);
}

inline QString cellTextTooLong() {
    return QStringLiteral("a cell holds more than 32,767 characters");
}
} // namespace WorkbookLimits
