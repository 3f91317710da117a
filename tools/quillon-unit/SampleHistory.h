#pragma once

#include "MemoryLayout.h"
#include "UnitMemory.h"

#include <cstdint>

// Event records of every source and action, with the odd ones a reader must
// drop: no record number, an empty record, a date past the unit's century.
class SampleHistory {
public:
    struct Record {
        std::uint32_t page = 0; // 1-based history page
        std::uint32_t slot = 0; // 0 or 1 within the page
        std::uint32_t number = 0;
        std::uint8_t stamp[6] = {}; // two-digit year, month, day, hour, minute, second
        std::uint8_t source = 0;
        std::uint8_t action = 0;
        const char* executant = "";
        const char* content = "";
    };

    static void writeTo(UnitMemory& memory, const MemoryLayout& layout);

private:
    static Bytes encode(const Record& record);
};
