#include "ProgressBar.h"

#include "PaintSpacing.h"

#include "ProgramStyle.h"

#include <QStyleOptionProgressBar>

ProgressBar::ProgressBar(PaintSpacing& spacing, QWidget* parent)
    : QProgressBar(parent), m_spacing(spacing) {}

// A position that leaves the fill's end where it is needs no paint, and
// setValue makes none for it, unless the bar has a change still to paint:
// then setValue would compare with what was last painted.
void ProgressBar::setPosition(int position) {
    if (position == value())
        return;
    if (!m_spacing.pending(*this) && fillWidth(position) == fillWidth(value())) {
        setValue(position);
        return;
    }
    m_spacing.change(*this, [&] { setValue(position); });
}

int ProgressBar::fillWidth(int position) const {
    QStyleOptionProgressBar bar;
    initStyleOption(&bar);
    bar.progress = position;
    return ProgramStyle::fillWidth(*style(), bar, this);
}
