/*
 * Keeps unfinished input between calls and hands back each completed line, dropping one trailing
 * carriage return so CRLF and LF both work. For example, "ab" plus CR yields nothing; then LF plus
 * "cd" yields {"ab"} and leaves "cd" pending.
 */
#include "LineBuffer.h"

std::vector<std::string> LineBuffer::append(const char* data, std::size_t count) {
    m_pending.append(data, count);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = m_pending.find('\n', start)) != std::string::npos;
         start = end + 1) {
        std::string line = m_pending.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    // Erasing once after the loop avoids shifting the buffer for every line found.
    m_pending.erase(0, start);
    return lines;
}
