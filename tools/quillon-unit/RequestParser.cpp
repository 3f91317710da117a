/*
 * Takes one byte at a time. Outside a frame it skips bytes until the start mark, then collects the
 * rest into m_raw and yields a Frame once the checksum matches. A rejected frame returns to
 * hunting, and a start mark inside a frame is kept as data.
 */
#include "RequestParser.h"

std::optional<Frame> RequestParser::feed(std::uint8_t byte) {
    if (m_inFrame)
        return collect(byte);
    if (byte == Frame::StartMark) {
        m_inFrame = true;
        m_raw.clear();
    }
    return std::nullopt;
}

std::optional<Frame> RequestParser::collect(std::uint8_t byte) {
    m_raw.push_back(byte);
    if (m_raw.size() == Frame::HeaderSize) {
        // Bytes 5 and 6 after the mark hold the length, high byte first. A zero length gives an
        // 8-byte frame: the header plus the checksum.
        const std::size_t length = m_raw[5] << 8 | m_raw[6];
        if (length > Frame::MaxPayload) {
            reject();
            return std::nullopt;
        }
        m_frameSize = Frame::HeaderSize + length + 1;
    }
    if (m_raw.size() > Frame::HeaderSize && m_raw.size() == m_frameSize)
        return complete();
    return std::nullopt;
}

std::optional<Frame> RequestParser::complete() {
    m_inFrame = false;
    const std::size_t last = m_raw.size() - 1;
    // Covers command through payload, the same range Frame::encode sums.
    if (Frame::checksum(m_raw, 0, last) != m_raw[last]) {
        reject();
        return std::nullopt;
    }
    const std::uint32_t address = std::uint32_t{m_raw[1]} << 24 | std::uint32_t{m_raw[2]} << 16 |
                                  std::uint32_t{m_raw[3]} << 8 | m_raw[4];
    return Frame(m_raw[0], address, Bytes(m_raw.begin() + Frame::HeaderSize, m_raw.begin() + last));
}

void RequestParser::reject() {
    m_inFrame = false;
    m_stats.countBad();
}
