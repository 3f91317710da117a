#pragma once

#include "Bytes.h"
#include "FaultKind.h"
#include "Pacing.h"

#include <cstddef>
#include <cstdint>
#include <random>

// Puts answers on the line: whole at once, in ragged chunks, or paced like a
// real 115200-baud UART.
class AnswerWriter {
public:
    AnswerWriter(int fd, Pacing pacing);

    // Garbage and chunk faults shape the bytes here; the others never reach us.
    void send(const Bytes& frame, FaultKind fault);

private:
    void writeChunked(const Bytes& bytes);
    void writeAtLineRate(const Bytes& bytes);
    bool writeAll(const std::uint8_t* data, std::size_t count);
    bool waitWritable();

    int m_fd = -1;
    Pacing m_pacing = Pacing::Immediate;
    std::minstd_rand m_random{0x5157};
};
