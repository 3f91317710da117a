/*
 * Runs the simulated unit. The constructor picks a memory layout, arms the fault plan, seeds
 * memory and opens a pseudo-terminal, and run announces its link path as "PORT <path>". The loop
 * waits in ppoll on the terminal master and stdin. Line bytes go one at a time through the parser,
 * and each complete frame is counted, possibly spoilt by the fault plan, answered by the responder
 * and sent by the writer. Console lines go to the console commands. A console quit or a caught
 * signal ends the loop, and finish then saves memory to the memory file, if one was given, and
 * removes the link.
 */
#include "UnitSimulator.h"

#include "SampleHistory.h"
#include "SampleNumberList.h"
#include "SampleSettings.h"

#include <cerrno>
#include <iostream>
#include <poll.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {
constexpr std::size_t ReadSize = 4096;
constexpr int ConsoleFd = STDIN_FILENO;
} // namespace

// Initializers run in the header's declaration order. That puts m_layout before m_memory, which is
// sized from it, and puts m_stats and m_responder before the parser and console that hold
// references to them.
UnitSimulator::UnitSimulator(const UnitOptions& options)
    : m_options(options),
      m_layout(options.legacy ? MemoryLayout::legacy() : MemoryLayout::current()),
      m_memory(m_layout.imageSize()), m_parser(m_stats), m_responder(m_memory, m_layout),
      m_console(m_faults, m_stats, m_responder) {
    m_faults.arm(options.fault, options.faultSkip);
    seedMemory();
    m_terminal = std::make_unique<PseudoTerminal>(options.linkPath);
    // The writer is built last because it needs the master descriptor of the terminal opened just
    // above.
    m_writer = std::make_unique<AnswerWriter>(m_terminal->master(), options.pacing);
}

void UnitSimulator::seedMemory() {
    // A memory file wins over the sample. With both "--memory image" and "--sample", a successful
    // load returns here, so the sample data never overwrites the saved image.
    const bool loaded = !m_options.memoryFile.empty() && m_memory.load(m_options.memoryFile);
    if (loaded || !m_options.sample)
        return;
    SampleSettings::writeTo(m_memory, m_layout);
    SampleNumberList::writeTo(m_memory, m_layout);
    SampleHistory::writeTo(m_memory, m_layout);
}

int UnitSimulator::run() {
    // A driver waits for this line before it opens the link; endl flushes it at once.
    std::cout << "PORT " << m_terminal->linkPath() << std::endl;
    while (!m_console.quitRequested() && !m_signals.raised())
        waitAndServe();
    return finish();
}

// Signals get through only inside ppoll, so a shutdown is never missed nor half-handled.
void UnitSimulator::waitAndServe() {
    // A descriptor of -1 makes ppoll ignore that entry, so once the console has closed, only the
    // terminal is watched.
    pollfd watched[] = {{m_terminal->master(), POLLIN, 0},
                        {m_consoleOpen ? ConsoleFd : -1, POLLIN, 0}};
    // A null timeout waits with no limit. EINTR returns to run's loop, which is where a raised
    // signal is noticed.
    if (::ppoll(watched, 2, nullptr, m_signals.waitMask()) < 0) {
        if (errno == EINTR)
            return;
        throw std::system_error(errno, std::generic_category(), "ppoll");
    }
    if (watched[0].revents & (POLLERR | POLLHUP | POLLNVAL))
        throw std::runtime_error("the pseudo-terminal hung up");
    if (watched[0].revents & POLLIN)
        serveLine();
    // Any event on stdin, including a hangup, goes to serveConsole, whose read then decides
    // whether the console stays open.
    if (watched[1].revents)
        serveConsole();
}

void UnitSimulator::serveLine() {
    std::uint8_t buffer[ReadSize];
    // A failed or empty read gives a count of at most 0, so the loop does nothing.
    const ssize_t count = ::read(m_terminal->master(), buffer, sizeof buffer);
    for (ssize_t i = 0; i < count; ++i)
        if (const auto request = m_parser.feed(buffer[i]))
            handleRequest(*request);
}

// A well-formed frame of no known form is dropped like a corrupt one.
void UnitSimulator::handleRequest(const Frame& request) {
    if (!UnitResponder::understands(request)) {
        m_stats.countBad();
        return;
    }
    m_stats.countRequest(request.command());
    // Only understood requests reach take, so dropped frames leave the fault plan untouched.
    const FaultKind fault = m_faults.take();
    if (fault == FaultKind::Silent)
        return;
    Bytes answer = m_responder.answer(request, fault == FaultKind::Refuse).encode();
    // Inverts every bit of the final byte, where the frame's checksum sits.
    if (fault == FaultKind::Checksum)
        answer.back() ^= 0xFF;
    // Keeps the first half, rounded down: a 10-byte answer is cut to 5 bytes.
    if (fault == FaultKind::Short)
        answer.resize(answer.size() / 2);
    if (fault == FaultKind::Late) {
        m_held = std::move(answer);
        return;
    }
    // The held answer goes out unspoilt, immediately before the current one, and the slot is
    // emptied so it is sent only once.
    if (m_held)
        m_writer->send(*std::exchange(m_held, std::nullopt), FaultKind::None);
    m_writer->send(answer, fault);
}

// EOF leaves the unit running: it may well have been started with stdin closed.
void UnitSimulator::serveConsole() {
    char buffer[ReadSize];
    const ssize_t count = ::read(ConsoleFd, buffer, sizeof buffer);
    if (count <= 0) {
        // The console stays watched only after EINTR or EAGAIN. A count of 0 (EOF) or any other
        // error sets it false.
        m_consoleOpen = count < 0 && (errno == EINTR || errno == EAGAIN);
        return;
    }
    // append returns only the complete lines; lines that follow a quit in the same read are
    // skipped.
    for (const std::string& line : m_consoleLines.append(buffer, static_cast<std::size_t>(count)))
        if (!m_console.quitRequested())
            std::cout << m_console.handle(line) << std::flush;
}

// A failed save sets the status to 1 but still removes the link. "OK" is printed only for a
// console quit, not for a signal.
int UnitSimulator::finish() {
    int status = 0;
    try {
        if (!m_options.memoryFile.empty())
            m_memory.save(m_options.memoryFile);
    } catch (const std::exception& error) {
        std::cerr << "quillon-unit: " << error.what() << '\n';
        status = 1;
    }
    m_terminal->removeLink();
    if (m_console.quitRequested())
        std::cout << "OK" << std::endl;
    return status;
}
