#include "FaultPlan.h"

#include <array>
#include <cstdlib>
#include <utility>

void FaultPlan::arm(FaultKind kind, unsigned skip) {
    m_kind = kind;
    m_skip = skip;
}

FaultKind FaultPlan::take() {
    if (m_kind == FaultKind::None)
        return FaultKind::None;
    if (m_skip > 0) {
        --m_skip;
        return FaultKind::None;
    }
    return std::exchange(m_kind, FaultKind::None);
}

std::optional<FaultKind> FaultPlan::parseKind(const std::string& name) {
    static const std::array<std::pair<const char*, FaultKind>, 8> names{{
        {"none", FaultKind::None},
        {"silent", FaultKind::Silent},
        {"checksum", FaultKind::Checksum},
        {"refuse", FaultKind::Refuse},
        {"chunks", FaultKind::Chunks},
        {"garbage", FaultKind::Garbage},
        {"late", FaultKind::Late},
        {"short", FaultKind::Short},
    }};
    for (const auto& [text, kind] : names)
        if (name == text)
            return kind;
    return std::nullopt;
}

std::optional<unsigned> FaultPlan::parseSkip(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 9)
        return std::nullopt;
    return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10));
}
