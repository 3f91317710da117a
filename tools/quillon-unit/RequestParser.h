#pragma once

#include "Bytes.h"
#include "Frame.h"
#include "UnitStats.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// Assembles requests from the byte stream as the unit's receiver does: hunt for
// the start mark, collect header, payload and checksum, drop what fails.
class RequestParser {
public:
    // Frames dropped for a bad checksum or an oversized length count as bad.
    explicit RequestParser(UnitStats& stats) : m_stats(stats) {}

    // A request once its last byte has arrived and its checksum holds.
    std::optional<Frame> feed(std::uint8_t byte);

private:
    std::optional<Frame> collect(std::uint8_t byte);
    std::optional<Frame> complete();
    void reject();

    bool m_inFrame = false;
    Bytes m_raw; // everything after the start mark
    std::size_t m_frameSize = 0;
    UnitStats& m_stats;
};
