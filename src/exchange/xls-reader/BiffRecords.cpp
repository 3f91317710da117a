#include "BiffRecords.h"

BiffRecords::BiffRecords(ByteView stream, std::size_t at) : m_stream(stream), m_at(at) {
    if (at > stream.size())
        XlsFailure::damaged();
}

bool BiffRecords::next(Record& record) {
    if (m_at == m_stream.size())
        return false;
    record.type = m_stream.u16(m_at);
    const std::uint16_t length = m_stream.u16(m_at + 2);
    record.data = m_stream.sub(m_at + 4, length);
    m_at += 4 + std::size_t(length);
    return true;
}

std::uint16_t BiffRecords::peekType() const {
    return m_stream.holds(m_at, 2) ? m_stream.u16(m_at) : 0;
}
