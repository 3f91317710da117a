#pragma once

#include <QProgressBar>

class PaintSpacing;

// pb1. QProgressBar::setValue paints at once whenever the new value shows; a
// transfer sets it page after page, so here a new position is stored at once
// and painted only if it moves the end of the fill, paced by the status bar's
// spacing together with the status text.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    ProgressBar(PaintSpacing& spacing, QWidget* parent);

    void setPosition(int position);

private:
    int fillWidth(int position) const;

    PaintSpacing& m_spacing;
};
