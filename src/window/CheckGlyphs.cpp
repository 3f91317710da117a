#include "CheckGlyphs.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace {

QPixmap indicator(const QWidget& grid, QStyle::State checked) {
    const QStyle* style = grid.style();
    QStyleOptionButton option;
    option.initFrom(&grid);
    // Neither focused nor hovered: the glyph is drawn once for every cell.
    option.state = QStyle::State_Enabled | QStyle::State_Active | checked;
    option.rect = QRect(0, 0, style->pixelMetric(QStyle::PM_IndicatorWidth, &option, &grid),
                        style->pixelMetric(QStyle::PM_IndicatorHeight, &option, &grid));
    const qreal ratio = grid.devicePixelRatioF();
    QPixmap glyph(option.rect.size() * ratio);
    glyph.setDevicePixelRatio(ratio);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, &grid);
    return glyph;
}

} // namespace

void CheckGlyphs::LoadCheckGlyphs(const QWidget& grid) {
    UncheckedGlyph = indicator(grid, QStyle::State_Off);
    CheckedGlyph = indicator(grid, QStyle::State_On);
}
