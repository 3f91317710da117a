#include "ProgramWindows.h"

ProgramWindows::ProgramWindows(const BuildProfile& profile) : m_form1(profile) {
    QObject::connect(&m_form1, &TForm1::listDialogRequested, &m_form7, &QWidget::show);
}
