#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Splits console input into lines, however the reads happen to cut it.
class LineBuffer {
public:
    // The lines completed by this piece of input, without their line ends.
    std::vector<std::string> append(const char* data, std::size_t count);

private:
    std::string m_pending;
};
