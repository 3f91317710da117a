#pragma once

#include "FaultPlan.h"
#include "UnitResponder.h"
#include "UnitStats.h"

#include <string>
#include <vector>

// The stdin commands a test drives the unit with. Every handled line is
// confirmed with "OK" once it has taken effect.
class ConsoleCommands {
public:
    explicit ConsoleCommands(FaultPlan& faults, const UnitStats& stats,
                             const UnitResponder& responder)
        : m_faults(faults), m_stats(stats), m_responder(responder) {}

    // What to print for the line; "quit" prints nothing here, its OK follows the save.
    std::string handle(const std::string& line);
    bool quitRequested() const { return m_quit; }

private:
    std::string fault(const std::vector<std::string>& words);
    std::string clock() const;

    FaultPlan& m_faults;
    const UnitStats& m_stats;
    const UnitResponder& m_responder;
    bool m_quit = false;
};
