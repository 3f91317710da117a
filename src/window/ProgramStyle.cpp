#include "ProgramStyle.h"

#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QWidget>

namespace {

// Columns at either end of a fill that are not the fill's plain middle: its
// rounded, outlined start, and its end with the shade it casts on the groove.
constexpr int StartColumns = 5;
constexpr int EndColumns = 5;
// Columns at the groove's own right end, where no fill's end may be copied from.
constexpr int GrooveEndColumns = 4;

bool sameColumn(const QImage& a, const QImage& b, int x) {
    for (int y = 0; y < a.height(); ++y) {
        if (a.pixel(x, y) != b.pixel(x, y))
            return false;
    }
    return true;
}

// The first column after the last one in which the two pictures differ.
int endOfDifference(const QPixmap& a, const QPixmap& b) {
    const QImage first = a.toImage();
    const QImage second = b.toImage();
    for (int x = first.width(); x > 0; --x) {
        if (!sameColumn(first, second, x - 1))
            return x;
    }
    return 0;
}

} // namespace

ProgramStyle::ProgramStyle(QStyle* base) : QProxyStyle(base) {}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    if (element == CE_ProgressBar && bar && drawsFromPictures(*bar, *painter))
        drawFromPictures(*bar, *painter, widget);
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}

int ProgramStyle::fillWidth(const QStyle& style, const QStyleOptionProgressBar& bar,
                            const QWidget* widget) {
    const qint64 steps = qMax<qint64>(1, qint64(bar.maximum) - bar.minimum);
    const qint64 done = qint64(qMax(bar.progress, bar.minimum)) - bar.minimum;
    const int width = style.subElementRect(SE_ProgressBarContents, &bar, widget).width();
    return int(done * width / steps);
}

// A bar with a text, a busy bar, and any bar but a plain horizontal one left
// to right on a screen of one device pixel per pixel, the base style draws.
bool ProgramStyle::drawsFromPictures(const QStyleOptionProgressBar& bar,
                                     const QPainter& painter) const {
    return !bar.textVisible && bar.maximum > bar.minimum && (bar.state & State_Horizontal) &&
           !bar.invertedAppearance && bar.direction == Qt::LeftToRight &&
           painter.device()->devicePixelRatio() == 1 && !bar.rect.isEmpty();
}

const ProgramStyle::Pictures& ProgramStyle::pictures(const QStyleOptionProgressBar& bar,
                                                     const QWidget* widget) const {
    const bool filled = widget && widget->autoFillBackground();
    Pictures& p = m_pictures;
    if (p.size == bar.rect.size() && p.palette == bar.palette.cacheKey() &&
        p.state == int(bar.state) && p.minimum == bar.minimum && p.maximum == bar.maximum &&
        p.filled == filled && !p.empty.isNull())
        return p;
    p = Pictures{bar.rect.size(), bar.palette.cacheKey(), int(bar.state), bar.minimum, bar.maximum,
                 filled};
    // The fullest bar whose fill ends clear of the groove's right end.
    QStyleOptionProgressBar nearlyFull = bar;
    nearlyFull.progress = bar.maximum - 1;
    while (nearlyFull.progress > bar.minimum &&
           fillWidth(*this, nearlyFull, widget) + 1 + GrooveEndColumns > bar.rect.width())
        --nearlyFull.progress;
    p.empty = render(bar, bar.minimum, widget);
    p.nearlyFull = render(bar, nearlyFull.progress, widget);
    p.full = render(bar, bar.maximum, widget);
    p.nearlyFullEnd = endOfDifference(p.empty, p.nearlyFull);
    p.nearlyFullWidth = fillWidth(*this, nearlyFull, widget);
    return p;
}

// On the widget's own ground where it fills one, so the picture is the
// pixels the base style would leave.
QPixmap ProgramStyle::render(QStyleOptionProgressBar bar, int progress,
                             const QWidget* widget) const {
    QPixmap picture(bar.rect.size());
    if (widget && widget->autoFillBackground())
        picture.fill(widget->palette().color(widget->backgroundRole()));
    else
        picture.fill(Qt::transparent);
    bar.progress = progress;
    bar.rect.moveTopLeft(QPoint(0, 0));
    QPainter painter(&picture);
    baseStyle()->drawControl(CE_ProgressBar, &bar, &painter, widget);
    return picture;
}

void ProgramStyle::drawFromPictures(const QStyleOptionProgressBar& bar, QPainter& painter,
                                    const QWidget* widget) const {
    const Pictures& p = pictures(bar, widget);
    const QPoint at = bar.rect.topLeft();
    if (bar.progress <= bar.minimum)
        return painter.drawPixmap(at, p.empty);
    if (bar.progress >= bar.maximum)
        return painter.drawPixmap(at, p.full);
    const int width = fillWidth(*this, bar, widget);
    const int end = p.nearlyFullEnd - (p.nearlyFullWidth - width);
    const int middleEnd = end - EndColumns;
    if (middleEnd < StartColumns || width > p.nearlyFullWidth)
        return baseStyle()->drawControl(CE_ProgressBar, &bar, &painter, widget);
    const int height = bar.rect.height();
    painter.drawPixmap(at, p.nearlyFull, QRect(0, 0, middleEnd, height));
    painter.drawPixmap(at + QPoint(middleEnd, 0), p.nearlyFull,
                       QRect(p.nearlyFullEnd - EndColumns, 0, EndColumns, height));
    painter.drawPixmap(at + QPoint(end, 0), p.empty, QRect(end, 0, bar.rect.width() - end, height));
}
