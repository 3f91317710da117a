/*
 * Counts understood requests, in total and separately for reads, writes and history deletions, and
 * formats these counters and the bad-frame count as the one STATS line.
 */
#include "UnitStats.h"

#include "UnitCommand.h"

void UnitStats::countRequest(std::uint8_t command) {
    ++m_requests;
    if (command == UnitCommand::Read)
        ++m_reads;
    else if (command == UnitCommand::Write)
        ++m_writes;
    else if (command == UnitCommand::DeleteHistory)
        ++m_deletes;
}

std::string UnitStats::line() const {
    return "STATS requests=" + std::to_string(m_requests) + " reads=" + std::to_string(m_reads) +
           " writes=" + std::to_string(m_writes) + " deletes=" + std::to_string(m_deletes) +
           " bad=" + std::to_string(m_bad);
}
