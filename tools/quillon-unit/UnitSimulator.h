#pragma once

#include "AnswerWriter.h"
#include "ConsoleCommands.h"
#include "FaultPlan.h"
#include "LineBuffer.h"
#include "MemoryLayout.h"
#include "PseudoTerminal.h"
#include "RequestParser.h"
#include "ShutdownSignals.h"
#include "UnitMemory.h"
#include "UnitOptions.h"
#include "UnitResponder.h"
#include "UnitStats.h"

#include <memory>
#include <optional>

// The simulated unit: one loop that answers the line and the console until told to stop.
class UnitSimulator {
public:
    explicit UnitSimulator(const UnitOptions& options);

    // The exit status: 0, or 1 when the memory could not be saved.
    int run();

private:
    void seedMemory();
    void waitAndServe();
    void serveLine();
    void serveConsole();
    void handleRequest(const Frame& request);
    int finish();

    UnitOptions m_options;
    ShutdownSignals m_signals;
    MemoryLayout m_layout;
    UnitMemory m_memory;
    UnitStats m_stats;
    FaultPlan m_faults;
    RequestParser m_parser;
    UnitResponder m_responder;
    ConsoleCommands m_console;
    LineBuffer m_consoleLines;
    bool m_consoleOpen = true;
    std::unique_ptr<PseudoTerminal> m_terminal;
    std::unique_ptr<AnswerWriter> m_writer;
    std::optional<Bytes> m_held; // a late answer, out just ahead of the next
};
