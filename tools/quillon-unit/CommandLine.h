#pragma once

#include "UnitOptions.h"

#include <string>
#include <vector>

// Reads the command line; throws std::invalid_argument with a message for the user.
class CommandLine {
public:
    static UnitOptions parse(const std::vector<std::string>& arguments);
    static const char* usage();

private:
    static bool takesValue(const std::string& name);
    static void apply(UnitOptions& options, const std::string& name, const std::string& value);
    static void applyFault(UnitOptions& options, const std::string& argument);
};
