#include "CommandLine.h"

#include "FaultPlan.h"

#include <stdexcept>

UnitOptions CommandLine::parse(const std::vector<std::string>& arguments) {
    UnitOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        std::string value = equals == std::string::npos ? "" : argument.substr(equals + 1);
        if (takesValue(name) && equals == std::string::npos) {
            if (++i == arguments.size())
                throw std::invalid_argument("option " + name + " needs a value");
            value = arguments[i];
        } else if (!takesValue(name) && equals != std::string::npos) {
            throw std::invalid_argument("option " + name + " takes no value");
        }
        apply(options, name, value);
    }
    return options;
}

bool CommandLine::takesValue(const std::string& name) {
    return name == "--link" || name == "--memory" || name == "--fault";
}

void CommandLine::apply(UnitOptions& options, const std::string& name, const std::string& value) {
    if (name == "--link" && !value.empty())
        options.linkPath = value;
    else if (name == "--memory" && !value.empty())
        options.memoryFile = value;
    else if (name == "--fault")
        applyFault(options, value);
    else if (name == "--sample")
        options.sample = true;
    else if (name == "--legacy")
        options.legacy = true;
    else if (name == "--chunks")
        options.pacing = Pacing::Chunks;
    else if (name == "--line-rate")
        options.pacing = Pacing::LineRate;
    else if (name == "--help" || name == "-h")
        options.help = true;
    else
        throw std::invalid_argument("unknown option or empty value: " + name);
}

void CommandLine::applyFault(UnitOptions& options, const std::string& argument) {
    const std::size_t colon = argument.find(':');
    const auto kind = FaultPlan::parseKind(argument.substr(0, colon));
    const auto skip = colon == std::string::npos ? std::optional(0u)
                                                 : FaultPlan::parseSkip(argument.substr(colon + 1));
    if (!kind || !skip)
        throw std::invalid_argument("bad fault: " + argument);
    options.fault = *kind;
    options.faultSkip = *skip;
}

const char* CommandLine::usage() {
    return R"(Usage: quillon-unit [OPTION]...
Stands in for the GSM relay controller on a pseudo-terminal (115200 8N1).
Prints "PORT <link>" once it answers; open <link> as the serial port.

Options:
  --link PATH          name the port by this symbolic link (default /tmp/quillon-unit)
  --memory FILE        load the memory image from FILE (a missing file starts blank)
                       and save it back there on exit
  --sample             start with the built-in sample unit (a loaded FILE wins)
  --legacy             use the earlier firmware's memory layout
  --fault KIND[:SKIP]  spoil the answer after SKIP answers (default 0), once;
                       KIND: silent, checksum, refuse, chunks, garbage,
                       late (sent just ahead of the next answer), short (half sent)
  --chunks             write every answer in small chunks with short pauses
  --line-rate          pace every answer at the 115200-baud line rate
  -h, --help           show this help

Commands on standard input (each confirmed with OK):
  fault KIND [SKIP]    arm a one-shot fault, as --fault
  fault none           disarm it
  stats                print STATS requests=N reads=N writes=N deletes=N bad=N
  clock                print CLOCK and the six bytes of the last clock request, or none
  quit                 save the memory image and exit (as do SIGINT and SIGTERM)
)";
}
