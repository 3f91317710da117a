#include "StatusText.h"

#include <QEvent>
#include <QPainter>

StatusText::StatusText(QWidget* parent) : QLabel(parent) {
    for (QStaticText& text : m_texts)
        text.setTextFormat(Qt::PlainText);
    m_spell.setSingleShot(true);
    m_spell.setInterval(PaintSpacingMs);
    connect(&m_spell, &QTimer::timeout, this, &StatusText::spellOver);
}

// Within a spell, a text that comes after the spell's paint is taken with the
// label's updates held, so that setText asks for no paint; letting them go
// at the spell's end asks for one. Until the paint asked for is done, a new
// text needs none of its own.
void StatusText::showText(const QString& text) {
    if (m_spell.isActive() && !m_paintDue && !m_held) {
        setUpdatesEnabled(false);
        m_held = true;
    }
    setText(text);
    m_paintDue = !m_held;
    if (!m_spell.isActive())
        m_spell.start();
}

void StatusText::spellOver() {
    if (!m_held)
        return;
    m_held = false;
    setUpdatesEnabled(true);
    m_paintDue = true;
    m_spell.start();
}

// Left and centred upright, as the label itself draws it: a framed label
// indents its text by half an x.
void StatusText::paintEvent(QPaintEvent*) {
    m_paintDue = false;
    QPainter painter(this);
    drawFrame(&painter);
    const QStaticText& shown = laidOut(text());
    const QRect area = contentsRect();
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const int left = area.left() + fontMetrics().horizontalAdvance(u'x') / 2;
    const int top = area.top() + (area.height() - fontMetrics().height()) / 2;
    painter.drawStaticText(QPoint(left, top), shown);
}

// Texts laid out in another font are laid out again.
void StatusText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        for (QStaticText& text : m_texts)
            text.setText(QString());
    }
    QLabel::changeEvent(event);
}

const QStaticText& StatusText::laidOut(const QString& text) {
    if (m_texts[m_last].text() == text)
        return m_texts[m_last];
    m_last = 1 - m_last;
    if (m_texts[m_last].text() != text) {
        m_texts[m_last].setText(text);
        m_texts[m_last].prepare(QTransform(), font());
    }
    return m_texts[m_last];
}
