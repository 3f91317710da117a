#include "StatusText.h"

#include "PaintSpacing.h"

#include <QEvent>
#include <QPainter>
#include <QStaticText>

StatusText::StatusText(PaintSpacing& spacing, QWidget* parent)
    : QLabel(parent), m_spacing(spacing) {}

void StatusText::showText(const QString& text) {
    m_spacing.change(*this, [&] { setText(text); });
}

void StatusText::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, picture(text()));
}

// Pictures drawn in another font, palette or style are drawn again.
void StatusText::changeEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange || type == QEvent::PaletteChange ||
        type == QEvent::StyleChange) {
        for (Picture& picture : m_pictures)
            picture.pixmap = QPixmap();
    }
    QLabel::changeEvent(event);
}

const QPixmap& StatusText::picture(const QString& text) {
    const QSize pixels = size() * devicePixelRatio();
    for (int i : {m_last, 1 - m_last}) {
        if (m_pictures[i].text == text && m_pictures[i].pixmap.size() == pixels) {
            m_last = i;
            return m_pictures[i].pixmap;
        }
    }
    m_last = 1 - m_last;
    m_pictures[m_last] = {text, draw(text, pixels)};
    return m_pictures[m_last].pixmap;
}

// Left and centred upright, as the label itself draws it: a framed label
// indents its text by half an x.
QPixmap StatusText::draw(const QString& text, QSize pixels) {
    QPixmap pixmap(pixels);
    pixmap.setDevicePixelRatio(devicePixelRatio());
    pixmap.fill(autoFillBackground() ? palette().color(backgroundRole()) : Qt::transparent);
    QPainter painter(&pixmap);
    drawFrame(&painter);
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.prepare(QTransform(), font());
    const QRect area = contentsRect();
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const int left = area.left() + fontMetrics().horizontalAdvance(u'x') / 2;
    const int top = area.top() + (area.height() - fontMetrics().height()) / 2;
    painter.drawStaticText(QPoint(left, top), laidOut);
    return pixmap;
}
