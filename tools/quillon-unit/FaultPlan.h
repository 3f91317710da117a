#pragma once

#include "FaultKind.h"

#include <optional>
#include <string>

// One armed fault: it waits out a number of answers, spoils the next one and
// disarms itself.
class FaultPlan {
public:
    // Arming None clears any pending fault.
    void arm(FaultKind kind, unsigned skip);
    // Called once per answer about to go out; the fault that answer suffers.
    FaultKind take();

    static std::optional<FaultKind> parseKind(const std::string& name);
    static std::optional<unsigned> parseSkip(const std::string& text);

private:
    FaultKind m_kind = FaultKind::None;
    unsigned m_skip = 0;
};
