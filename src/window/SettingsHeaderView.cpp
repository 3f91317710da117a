#include "SettingsHeaderView.h"

#include <QPainter>

namespace {

constexpr QColor SkyBlue{166, 202, 240};

} // namespace

SettingsHeaderView::SettingsHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void SettingsHeaderView::paintSection(QPainter* painter, const QRect& rect,
                                      int logicalIndex) const {
    // The style's section drawing leaves the painter clipped.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    // The section's right and bottom lines stay, as the grid lines do.
    const QRect cell = rect.adjusted(0, 0, -1, -1);
    painter->fillRect(cell, SkyBlue);
    painter->setPen(palette().color(QPalette::ButtonText));
    const QString text = model()->headerData(logicalIndex, orientation()).toString();
    painter->drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, text);
}
