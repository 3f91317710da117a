#pragma once

#include <cstdint>
#include <string>

// What the unit has seen since it started, for the console's "stats".
class UnitStats {
public:
    // A request the unit understood, answered or not.
    void countRequest(std::uint8_t command);
    // A frame the unit threw away: bad checksum, oversized, or of no known form.
    void countBad() { ++m_bad; }

    std::string line() const;

private:
    std::uint64_t m_requests = 0;
    std::uint64_t m_reads = 0;
    std::uint64_t m_writes = 0;
    std::uint64_t m_deletes = 0;
    std::uint64_t m_bad = 0;
};
