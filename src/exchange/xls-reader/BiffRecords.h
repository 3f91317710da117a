#pragma once

#include "ByteView.h"

#include <cstdint>

// The records of a workbook stream, one after another from a given offset: a
// 16-bit type, a 16-bit length and that many bytes.
class BiffRecords {
public:
    struct Record {
        std::uint16_t type = 0;
        ByteView data;
    };

    BiffRecords(ByteView stream, std::size_t at);

    // False at the stream's end; throws XlsFailure for a record cut short.
    bool next(Record& record);
    // The type of the record next() gives next, 0 at the end.
    std::uint16_t peekType() const;

private:
    ByteView m_stream;
    std::size_t m_at;
};
