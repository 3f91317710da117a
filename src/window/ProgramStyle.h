#pragma once

#include <QPixmap>
#include <QProxyStyle>

class QStyleOptionProgressBar;

// The program's look: its base style throughout, but for the progress bar,
// which a transfer moves about a hundred times. The base style's bar costs as
// much as a large part of the window each time; here it is drawn by the base
// style once, empty, nearly full and full, and a paint copies columns of
// those pictures: the filled part up to its end, the end itself moved to the
// new place, and the empty groove after it.
class ProgramStyle : public QProxyStyle {
public:
    explicit ProgramStyle(QStyle* base);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

    // The width of a bar's fill at the option's progress, in pixels, as the
    // base style and the pictures draw it.
    static int fillWidth(const QStyle& style, const QStyleOptionProgressBar& bar,
                         const QWidget* widget);

private:
    // The pictures for one size, palette and range of bar.
    struct Pictures {
        QSize size;
        qint64 palette = 0;
        int state = 0;
        int minimum = 0;
        int maximum = 0;
        bool filled = false;
        QPixmap empty;
        QPixmap nearlyFull;
        QPixmap full;
        int nearlyFullEnd = 0; // first column after what the nearly full fill changes
        int nearlyFullWidth = 0;
    };

    bool drawsFromPictures(const QStyleOptionProgressBar& bar, const QPainter& painter) const;
    const Pictures& pictures(const QStyleOptionProgressBar& bar, const QWidget* widget) const;
    QPixmap render(QStyleOptionProgressBar bar, int progress, const QWidget* widget) const;
    void drawFromPictures(const QStyleOptionProgressBar& bar, QPainter& painter,
                          const QWidget* widget) const;

    mutable Pictures m_pictures;
};
