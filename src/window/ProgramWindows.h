#pragma once

#include "TForm1.h"
#include "TForm7.h"

// The program's two windows as the start creates them: the main window first,
// then the list dialog, which stays hidden until btn27 asks for it.
class ProgramWindows {
public:
    explicit ProgramWindows(const BuildProfile& profile);

    TForm1& form1() { return m_form1; }
    void show() { m_form1.show(); }

private:
    TForm1 m_form1;
    TForm7 m_form7;
};
