#include "PaintSpacing.h"

#include <QEvent>

PaintSpacing::PaintSpacing(std::chrono::milliseconds spacing, QObject* parent) : QObject(parent) {
    m_spell.setSingleShot(true);
    m_spell.setInterval(spacing);
    connect(&m_spell, &QTimer::timeout, this, &PaintSpacing::spellOver);
}

// A widget whose paint is asked for but not done yet needs no paint of its
// own: the one due shows the change as well.
void PaintSpacing::change(QWidget& widget, const std::function<void()>& change) {
    widget.setUpdatesEnabled(false);
    change();
    if (m_held.contains(&widget))
        return;
    if (m_spell.isActive() && !m_due.contains(&widget)) {
        m_held.append(&widget);
        return;
    }
    release(widget);
    if (!m_spell.isActive())
        m_spell.start();
}

bool PaintSpacing::pending(const QWidget& widget) const {
    auto* w = const_cast<QWidget*>(&widget);
    return m_held.contains(w) || m_due.contains(w);
}

// Letting the updates go asks for one paint, in the next pass.
void PaintSpacing::release(QWidget& widget) {
    widget.setUpdatesEnabled(true);
    if (!m_due.contains(&widget)) {
        m_due.append(&widget);
        widget.installEventFilter(this);
    }
}

bool PaintSpacing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        m_due.removeAll(watched);
        watched->removeEventFilter(this);
    }
    return false;
}

// A paint still not done by the spell's end (a window that is not painted)
// is asked for again by the next change, not waited for.
void PaintSpacing::spellOver() {
    for (const QPointer<QWidget>& widget : std::as_const(m_due)) {
        if (widget)
            widget->removeEventFilter(this);
    }
    m_due.clear();
    if (m_held.isEmpty())
        return;
    const QList<QPointer<QWidget>> held = std::exchange(m_held, {});
    for (const QPointer<QWidget>& widget : held) {
        if (widget)
            release(*widget);
    }
    m_spell.start();
}
