#pragma once

#include "PaintSpacing.h"

#include <QStatusBar>
#include <QString>

#include <chrono>

class ProgressBar;
class QLabel;
class StatusText;

// stat1: panel 0 the port caption, panel 1 the port indicator, panel 2 the
// transient status text, panel 3 the progress bar pb1, 15 px short of its end.
class StatusPanels : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int Height = 24;
    static constexpr int PanelWidths[3] = {100, 50, 200};
    static constexpr int ProgressGap = 15;
    // A transfer changes the status text and the bar some forty times a
    // second; twenty-five paints a second look as smooth and cost half.
    static constexpr std::chrono::milliseconds PaintSpacingTime{40};

    explicit StatusPanels(QWidget* parent);

    void setPortCaption(const QString& text);
    // Called for every received byte during a transfer: the same text again costs next to nothing.
    void setStatusText(const QString& text);
    QString statusText() const { return m_statusText; }
    ProgressBar& progressBar() const { return *m_pb1; }
    // Brings img2 (green, open) or img1 (red, closed) to the front.
    void showPortOpen(bool open);

private:
    QLabel* addTextPanel(QLabel* label, const char* name, int width);
    QWidget* addIndicatorPanel();
    QWidget* addProgressPanel();

    PaintSpacing m_spacing{PaintSpacingTime};
    QLabel* m_panel0 = nullptr;
    StatusText* m_panel2 = nullptr;
    QLabel* m_img1 = nullptr;
    QLabel* m_img2 = nullptr;
    ProgressBar* m_pb1 = nullptr;
    QString m_statusText;
};
