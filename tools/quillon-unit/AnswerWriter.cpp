#include "AnswerWriter.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <iostream>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
constexpr std::uint8_t Garbage[] = {0x00, 0x55, 0xAA, 0x0D, 0x0A};
constexpr long ChunkPauseNs = 1'000'000;
constexpr std::size_t LineBurst = 8;
// Ten bits a byte at 115200 baud: start bit, eight data bits, stop bit.
constexpr long long BitsPerByte = 10;
constexpr long long Baud = 115200;
// A reader that stops draining the port must not freeze the unit.
constexpr int StallTimeoutMs = 2000;

void sleepUntil(const timespec& deadline) {
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

timespec later(const timespec& start, long long nanoseconds) {
    const long long total = start.tv_nsec + nanoseconds;
    return timespec{start.tv_sec + static_cast<time_t>(total / 1'000'000'000),
                    static_cast<long>(total % 1'000'000'000)};
}
} // namespace

AnswerWriter::AnswerWriter(int fd, Pacing pacing) : m_fd(fd), m_pacing(pacing) {
    // The kernel may let a sleep run 50 us over to save wake-ups; the last
    // burst of every answer would come that much late.
    if (pacing == Pacing::LineRate)
        ::prctl(PR_SET_TIMERSLACK, 1UL);
}

void AnswerWriter::send(const Bytes& frame, FaultKind fault) {
    Bytes bytes;
    if (fault == FaultKind::Garbage)
        bytes.assign(std::begin(Garbage), std::end(Garbage));
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    if (fault == FaultKind::Chunks || m_pacing == Pacing::Chunks)
        writeChunked(bytes);
    else if (m_pacing == Pacing::LineRate)
        writeAtLineRate(bytes);
    else
        writeAll(bytes.data(), bytes.size());
}

void AnswerWriter::writeChunked(const Bytes& bytes) {
    std::uniform_int_distribution<std::size_t> chunkSize(1, 7);
    timespec now{};
    for (std::size_t sent = 0; sent < bytes.size();) {
        const std::size_t count = std::min(chunkSize(m_random), bytes.size() - sent);
        if (!writeAll(bytes.data() + sent, count))
            return;
        sent += count;
        clock_gettime(CLOCK_MONOTONIC, &now);
        sleepUntil(later(now, ChunkPauseNs));
    }
}

// Absolute deadlines keep the pace exact however coarse each sleep is.
void AnswerWriter::writeAtLineRate(const Bytes& bytes) {
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (std::size_t sent = 0; sent < bytes.size();) {
        const std::size_t count = std::min(LineBurst, bytes.size() - sent);
        const long long onLine = static_cast<long long>(sent + count) * BitsPerByte;
        sleepUntil(later(start, onLine * 1'000'000'000LL / Baud));
        if (!writeAll(bytes.data() + sent, count))
            return;
        sent += count;
    }
}

bool AnswerWriter::writeAll(const std::uint8_t* data, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(m_fd, data, count);
        if (written > 0) {
            data += written;
            count -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
            std::cerr << "quillon-unit: write to the line failed\n";
            return false;
        } else if (!waitWritable()) {
            std::cerr << "quillon-unit: nobody reads the line, answer dropped\n";
            return false;
        }
    }
    return true;
}

bool AnswerWriter::waitWritable() {
    pollfd watch{m_fd, POLLOUT, 0};
    return ::poll(&watch, 1, StallTimeoutMs) > 0 && (watch.revents & POLLOUT);
}
