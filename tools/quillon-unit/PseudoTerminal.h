#pragma once

#include "FileDescriptor.h"

#include <string>

// The unit's end of a pseudo-terminal, reachable under a fixed link name. We
// hold the slave open ourselves so the program under test can close and
// reopen the port without the line hanging up.
class PseudoTerminal {
public:
    explicit PseudoTerminal(std::string linkPath);
    ~PseudoTerminal() { removeLink(); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int master() const { return m_master.get(); }
    const std::string& linkPath() const { return m_linkPath; }
    // Leaves a link that points elsewhere alone: another unit may own it by now.
    void removeLink();

private:
    void openMaster();
    void openSlave();
    void makeLink();

    std::string m_linkPath;
    std::string m_slaveName;
    FileDescriptor m_master;
    FileDescriptor m_slave;
    bool m_linked = false;
};
