/*
 * Checks that a request's payload length fits its command, then applies the request to memory or
 * the clock and builds the reply. When refuse is set, writes, history deletion and clock changes
 * are skipped and the status byte is 0x00 instead of 0x01. Reads answer the same either way.
 */
#include "UnitResponder.h"

#include "UnitCommand.h"

namespace {
constexpr std::size_t ClockLength = 6;
constexpr std::uint8_t Done = 0x01;
constexpr std::uint8_t Failed = 0x00;
} // namespace

bool UnitResponder::understands(const Frame& request) {
    const std::size_t length = request.payload().size();
    switch (request.command()) {
    case UnitCommand::Read:
    case UnitCommand::DeleteHistory:
    case UnitCommand::CheckingMode:
        return length == 0;
    case UnitCommand::Write:
        return length == MemoryLayout::PageSize;
    case UnitCommand::SetClock:
        return length == ClockLength;
    default:
        return false;
    }
}

Frame UnitResponder::answer(const Frame& request, bool refuse) {
    switch (request.command()) {
    case UnitCommand::Read:
        // Always a full page from the requested address, padded with 0xFF past the end of memory.
        return Frame(UnitCommand::Read, request.address(),
                     m_memory.read(request.address(), MemoryLayout::PageSize));
    case UnitCommand::Write:
        if (!refuse)
            m_memory.store(request.address(), request.payload());
        return status(request, refuse);
    case UnitCommand::DeleteHistory:
        if (!refuse)
            m_memory.fill(m_layout.historyBase(), m_layout.historySize(), UnitMemory::Erased);
        return status(request, refuse);
    case UnitCommand::SetClock:
        if (!refuse)
            m_clock = request.payload();
        return status(request, refuse);
    // CheckingMode lands here: it changes no state and only reports status.
    default:
        return status(request, refuse);
    }
}

// Only a write acknowledgement repeats the address; the single commands answer at 0.
Frame UnitResponder::status(const Frame& request, bool refuse) const {
    const std::uint32_t address = request.command() == UnitCommand::Write ? request.address() : 0;
    // A refused Write at 0x1000 answers with command 0x82, address 0x1000 and payload 0x00.
    return Frame(request.command(), address, Bytes{refuse ? Failed : Done});
}
