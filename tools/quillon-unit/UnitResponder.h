#pragma once

#include "Bytes.h"
#include "Frame.h"
#include "MemoryLayout.h"
#include "UnitMemory.h"

#include <optional>

// The unit's side of each request: what it does to its memory and what it says back.
class UnitResponder {
public:
    explicit UnitResponder(UnitMemory& memory, const MemoryLayout& layout)
        : m_memory(memory), m_layout(layout) {}

    // True for the requests the unit answers: a known command with its length.
    static bool understands(const Frame& request);
    // Carries out an understood request; a refused one reports failure instead.
    Frame answer(const Frame& request, bool refuse);

    // The six bytes of the last clock request, if there was one.
    const std::optional<Bytes>& clock() const { return m_clock; }

private:
    Frame status(const Frame& request, bool refuse) const;

    UnitMemory& m_memory;
    MemoryLayout m_layout;
    std::optional<Bytes> m_clock;
};
