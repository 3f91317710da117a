#include "ProgressBar.h"

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {}

// With updates held, setValue's own repaint does nothing; letting them go
// again asks for one update, which the next paint of the window takes up.
void ProgressBar::setPosition(int position) {
    if (position == value())
        return;
    setUpdatesEnabled(false);
    setValue(position);
    setUpdatesEnabled(true);
}
