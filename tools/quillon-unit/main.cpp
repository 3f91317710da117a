/*
 * Parses the arguments after the program name, prints the usage text when help is asked for, and
 * otherwise runs the simulator and returns its status.
 */
#include "CommandLine.h"
#include "UnitSimulator.h"

#include <exception>
#include <iostream>
#include <stdexcept>

namespace {
constexpr int UsageError = 2;
constexpr int RuntimeError = 1;
} // namespace

int main(int argc, char** argv) {
    try {
        const UnitOptions options = CommandLine::parse({argv + 1, argv + argc});
        if (options.help) {
            std::cout << CommandLine::usage();
            return 0;
        }
        UnitSimulator simulator(options);
        return simulator.run();
    } catch (const std::invalid_argument& error) {
        std::cerr << "quillon-unit: " << error.what() << "\nTry 'quillon-unit --help'.\n";
        return UsageError;
    } catch (const std::exception& error) {
        std::cerr << "quillon-unit: " << error.what() << '\n';
        return RuntimeError;
    }
}
