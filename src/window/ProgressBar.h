#pragma once

#include <QProgressBar>

// pb1. QProgressBar::setValue paints at once whenever the new value shows; a
// transfer sets it page after page, so here a new position is stored at once
// and painted with the rest of the window on the next pass of the event loop,
// and only if it moves the end of the fill.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent);

    void setPosition(int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int fillWidth(int position) const;

    bool m_paintDue = false;
};
