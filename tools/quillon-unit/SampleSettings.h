#pragma once

#include "MemoryLayout.h"
#include "UnitMemory.h"

// Both settings pages of the demonstration unit.
class SampleSettings {
public:
    static void writeTo(UnitMemory& memory, const MemoryLayout& layout);

private:
    static void writePage1(UnitMemory& memory, const MemoryLayout& layout);
    static void writePage2(UnitMemory& memory, const MemoryLayout& layout);
};
