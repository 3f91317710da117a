#pragma once

#include "FaultKind.h"
#include "Pacing.h"

#include <string>

// Everything the command line can choose.
struct UnitOptions {
    std::string linkPath = "/tmp/quillon-unit";
    std::string memoryFile; // empty: nothing is loaded or saved
    bool sample = false;
    bool legacy = false;
    bool help = false;
    Pacing pacing = Pacing::Immediate;
    FaultKind fault = FaultKind::None;
    unsigned faultSkip = 0;
};
