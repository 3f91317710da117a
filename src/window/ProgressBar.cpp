#include "ProgressBar.h"

#include "ProgramStyle.h"

#include <QStyleOptionProgressBar>

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {}

// A position that leaves the fill's end where it is needs no paint, and
// setValue makes none for it. One that moves it, or comes while a paint is
// due anyway, is set with updates held: setValue's own repaint then does
// nothing, and letting them go again asks for one update.
void ProgressBar::setPosition(int position) {
    if (position == value())
        return;
    if (!m_paintDue && fillWidth(position) == fillWidth(value())) {
        setValue(position);
        return;
    }
    setUpdatesEnabled(false);
    setValue(position);
    setUpdatesEnabled(true);
    m_paintDue = isVisible();
}

void ProgressBar::paintEvent(QPaintEvent* event) {
    m_paintDue = false;
    QProgressBar::paintEvent(event);
}

int ProgressBar::fillWidth(int position) const {
    QStyleOptionProgressBar bar;
    initStyleOption(&bar);
    bar.progress = position;
    return ProgramStyle::fillWidth(*style(), bar, this);
}
