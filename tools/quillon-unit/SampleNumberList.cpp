/*
 * Writes fixed number-list entries into a memory image from two tables: one by absolute row and
 * one by row within the layout's last page. Each entry is encoded as 32 bytes. Rows not listed are
 * not touched and keep whatever the image held. The highest absolute rows, 476 and 800, still fit
 * the legacy list of 125 * 8 = 1000 rows.
 */
#include "SampleNumberList.h"

#include "FieldWriter.h"

namespace {
using Form = SampleNumberList::Form;
using Entry = SampleNumberList::Entry;

// Fills the validity bytes of an entry that is always valid, except offset 30, which stays 0x00.
constexpr std::uint8_t AlwaysMark = 0x63;

// Rows 27 to 32 are left out. The two 22-character numbers fill their field with no terminator.
const Entry Entries[] = {
    {1, Form::Dated, "+8613800138001", {15, 3, 6, 8, 5}, {16, 12, 31, 23, 59}},
    {2, Form::Always, "13912345678", {}, {}},
    {3, Form::Dated, "+4915112345678", {24, 1, 1, 0, 0}, {30, 12, 31, 23, 59}},
    {4, Form::Always, "0123456789012345678901", {}, {}},
    {5, Form::Erased, "", {}, {}},
    {6, Form::Empty, "", {}, {}},
    {7, Form::Dated, "5551234", {23, 6, 15, 7, 30}, {23, 6, 15, 18, 45}},
    {8, Form::Always, "+441632960001", {}, {}},
    {9, Form::Dated, "+8613800138002", {25, 2, 28, 12, 0}, {26, 2, 28, 12, 0}},
    {10, Form::Dated, "13800000010", {20, 1, 1, 6, 0}, {20, 12, 31, 22, 0}},
    {11, Form::Always, "110", {}, {}},
    {12, Form::Erased, "", {}, {}},
    {13, Form::Dated, "+12025550143", {19, 7, 4, 9, 0}, {29, 7, 4, 21, 30}},
    {14, Form::Always, "8613900000000", {}, {}},
    {15, Form::Empty, "", {}, {}},
    {16, Form::Dated, "+123456789012345678901", {0, 1, 1, 0, 0}, {99, 12, 31, 23, 59}},
    {17, Form::Always, "+8613800138003", {}, {}},
    {18, Form::Always, "+8613800138004", {}, {}},
    {19, Form::Dated, "13911112222", {24, 2, 29, 0, 1}, {24, 3, 1, 23, 58}},
    {20, Form::Dated, "+8613800138005", {24, 5, 1, 8, 0}, {24, 5, 31, 17, 0}},
    {21, Form::Always, "13933334444", {}, {}},
    {22, Form::Empty, "", {}, {}},
    {23, Form::Erased, "", {}, {}},
    {24, Form::Dated, "13955556666", {24, 10, 1, 9, 15}, {25, 9, 30, 18, 45}},
    {25, Form::Always, "+8613800138006", {}, {}},
    {26, Form::Dated, "+8613800138007", {24, 11, 11, 11, 11}, {25, 11, 11, 11, 11}},
    {33, Form::Always, "+8613800138033", {}, {}},
    {34, Form::Dated, "13800000034", {25, 1, 1, 0, 0}, {25, 12, 31, 23, 59}},
    {35, Form::Always, "13800000035", {}, {}},
    {36, Form::Dated, "+8613800138036", {26, 3, 15, 10, 30}, {26, 3, 16, 10, 30}},
    {73, Form::Always, "+4930123456", {}, {}},
    {80, Form::Dated, "0301234567", {24, 12, 24, 18, 0}, {24, 12, 26, 23, 0}},
    {476, Form::Always, "+8613800138060", {}, {}},
    {800, Form::Dated, "+8613800138100", {24, 7, 1, 7, 0}, {26, 6, 30, 19, 0}},
};

// Rows counted within whichever page is the layout's last.
const Entry LastPageEntries[] = {
    {1, Form::Dated, "+8613899999991", {24, 1, 1, 0, 0}, {24, 12, 31, 23, 59}},
    {7, Form::Erased, "", {}, {}},
    {8, Form::Always, "13899999999", {}, {}},
};
} // namespace

void SampleNumberList::writeTo(UnitMemory& memory, const MemoryLayout& layout) {
    for (const Entry& entry : Entries)
        memory.store(layout.numberEntryAddress(entry.row), encode(entry));
    // Counts the rows before the last page. With 375 pages that is 374 * 8 = 2992, so last-page
    // row 1 becomes row 2993 at 0x1000 + 2992 * 32 = 0x18600. The legacy layout gives rows 993 to
    // 1000.
    const std::uint32_t lastPageRow = (layout.numberListPages() - 1) * MemoryLayout::EntriesPerPage;
    for (const Entry& entry : LastPageEntries)
        memory.store(layout.numberEntryAddress(lastPageRow + entry.row), encode(entry));
}

Bytes SampleNumberList::encode(const Entry& entry) {
    // An erased entry is all 0xFF. An empty one falls through to the zero fill with no number and
    // no dates.
    if (entry.form == Form::Erased)
        return Bytes(MemoryLayout::EntrySize, UnitMemory::Erased);
    // The zero fill ends any number shorter than 22 characters.
    FieldWriter bytes(MemoryLayout::EntrySize, 0x00);
    bytes.put(0, entry.number);
    const Stamp& s = entry.start;
    const Stamp& e = entry.end;
    // Bytes 22 to 31 hold validity. Always is eight marks, 0x00, then a mark. Dated is start
    // month, day, hour and minute, the same for the end, then start year and end year, so row 7
    // gives 6 15 7 30 6 15 18 45 23 23.
    if (entry.form == Form::Always)
        bytes.put(22, {AlwaysMark, AlwaysMark, AlwaysMark, AlwaysMark, AlwaysMark, AlwaysMark,
                       AlwaysMark, AlwaysMark, 0x00, AlwaysMark});
    else if (entry.form == Form::Dated)
        bytes.put(22, {std::uint8_t(s.month), std::uint8_t(s.day), std::uint8_t(s.hour),
                       std::uint8_t(s.minute), std::uint8_t(e.month), std::uint8_t(e.day),
                       std::uint8_t(e.hour), std::uint8_t(e.minute), std::uint8_t(s.year),
                       std::uint8_t(e.year)});
    return bytes.bytes();
}
