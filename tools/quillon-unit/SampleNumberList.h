#pragma once

#include "MemoryLayout.h"
#include "UnitMemory.h"

#include <cstdint>

// Authorized numbers of every entry form, spread from the first page to the last.
class SampleNumberList {
public:
    enum class Form { Dated, Always, Erased, Empty };
    struct Stamp {
        int year = 0; // two digits, as the unit keeps it
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
    };
    struct Entry {
        std::uint32_t row = 0; // 1-based list row, or row within the last page
        Form form = Form::Empty;
        const char* number = "";
        Stamp start;
        Stamp end;
    };

    static void writeTo(UnitMemory& memory, const MemoryLayout& layout);

private:
    static Bytes encode(const Entry& entry);
};
