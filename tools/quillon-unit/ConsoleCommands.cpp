#include "ConsoleCommands.h"

#include <cstdio>
#include <sstream>

namespace {
const std::string Ok = "OK\n";

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}
} // namespace

std::string ConsoleCommands::handle(const std::string& line) {
    const std::vector<std::string> words = wordsOf(line);
    if (words.empty())
        return {};
    const std::string& command = words.front();
    if (command == "fault")
        return fault(words);
    if (command == "stats" && words.size() == 1)
        return m_stats.line() + "\n" + Ok;
    if (command == "clock" && words.size() == 1)
        return clock() + Ok;
    if (command == "quit" && words.size() == 1) {
        m_quit = true;
        return {};
    }
    return "ERROR unknown command: " + line + "\n";
}

std::string ConsoleCommands::fault(const std::vector<std::string>& words) {
    const auto kind = words.size() >= 2 ? FaultPlan::parseKind(words[1]) : std::nullopt;
    const auto skip = words.size() == 3 ? FaultPlan::parseSkip(words[2]) : std::optional(0u);
    if (!kind || !skip || words.size() > 3)
        return "ERROR usage: fault silent|checksum|refuse|chunks|garbage|late|short [SKIP] | fault "
               "none\n";
    m_faults.arm(*kind, *skip);
    return Ok;
}

std::string ConsoleCommands::clock() const {
    if (!m_responder.clock())
        return "CLOCK none\n";
    std::string text = "CLOCK";
    char hex[4];
    for (const std::uint8_t byte : *m_responder.clock()) {
        std::snprintf(hex, sizeof hex, " %02X", byte);
        text += hex;
    }
    return text + "\n";
}
