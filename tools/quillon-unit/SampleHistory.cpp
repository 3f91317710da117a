/*
 * Writes a fixed table of history records into the history area, each encoded as one 128-byte
 * record at its page and slot. Only the listed slots are written, and every other slot keeps
 * whatever the image held.
 */
#include "SampleHistory.h"

#include "FieldWriter.h"

namespace {
using Record = SampleHistory::Record;

// All ones, the same as erased flash, so a record carrying it has no usable number.
constexpr std::uint32_t NoNumber = 0xFFFFFFFF;
constexpr std::size_t ExecutantWidth = 22;
constexpr std::size_t ContentWidth = 41;

// Fields run page, slot, number, stamp, source, action, executant, content. The 22-character
// executant fills its field exactly and gets no terminator.
const Record Records[] = {
    {1, 0, 1, {24, 1, 15, 8, 30, 0}, 3, 2, "+8613800138001", "Relay ON"},
    {1, 1, 2, {24, 1, 15, 8, 30, 5}, 3, 3, "+8613800138001", "Relay OFF"},
    {2, 0, 3, {24, 2, 1, 10, 0, 0}, 1, 0, "13912345678", "Add 13912345678"},
    {2, 1, 4, {24, 2, 1, 10, 1, 30}, 1, 1, "13912345678", "Del 5551234"},
    {3, 0, 5, {24, 3, 10, 22, 15, 42}, 0, 7, "", "Arm"},
    {3, 1, 6, {24, 3, 11, 6, 0, 0}, 2, 8, "", "Disarm"},
    // "门被打开" ("door opened") in GBK.
    {4, 0, 7, {24, 4, 1, 13, 14, 15}, 0, 4, "", "\xC3\xC5\xB1\xBB\xB4\xF2\xBF\xAA"},
    {4, 1, 8, {24, 4, 1, 13, 20, 0}, 0, 5, "", "DIN2 Alarm"},
    {5, 0, 9, {24, 5, 5, 3, 3, 3}, 0, 6, "", "Power failure"},
    {5, 1, 10, {24, 5, 5, 4, 44, 44}, 0, 9, "", "Power recovery"},
    {6, 0, NoNumber, {24, 6, 6, 6, 6, 6}, 3, 2, "+8613800138001", "Relay ON"},
    {6, 1, 77, {0, 6, 6, 6, 6, 7}, 3, 3, "+8613800138001", "Empty record"},
    {7, 0, 11, {80, 1, 1, 0, 0, 0}, 1, 7, "13912345678", "Arm in 2080"},
    {7, 1, 12, {15, 3, 6, 8, 5, 3}, 7, 12, "0123456789012345678901", "Unknown source and action"},
    {100, 0, 13, {25, 12, 31, 23, 59, 59}, 2, 2, "", "Relay ON"},
    {100, 1, NoNumber, {25, 12, 31, 23, 59, 59}, 2, 3, "", "Relay OFF"},
    {250, 0, 14, {79, 12, 31, 23, 59, 59}, 1, 8, "+8613800138003", "Disarm in 2079"},
    {500, 0, 15, {26, 1, 1, 0, 0, 1}, 3, 3, "+8613899999991", "Relay OFF"},
    {500, 1, 1000, {26, 1, 1, 0, 0, 2}, 1, 0, "13899999999", "Add 13899999999"},
};
} // namespace

void SampleHistory::writeTo(UnitMemory& memory, const MemoryLayout& layout) {
    for (const Record& record : Records)
        memory.store(layout.historyRecordAddress(record.page, record.slot), encode(record));
}

// Flash past the written fields stays erased, as on a real unit.
Bytes SampleHistory::encode(const Record& record) {
    FieldWriter bytes(MemoryLayout::RecordSize, UnitMemory::Erased);
    // Number at 0, little-endian; six stamp bytes at 4; source at 10 and action at 11; executant
    // at 12 and content at 34. Bytes 75 to 127 stay 0xFF.
    bytes.number32(0, record.number);
    bytes.put(4, {record.stamp[0], record.stamp[1], record.stamp[2], record.stamp[3],
                  record.stamp[4], record.stamp[5], record.source, record.action});
    bytes.terminated(12, ExecutantWidth, record.executant);
    bytes.terminated(34, ContentWidth, record.content);
    return bytes.bytes();
}
