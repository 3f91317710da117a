#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

// Paces the paints of widgets that a transfer changes page after page, the
// status text and the progress bar: a change after a quiet spell is painted
// at once, and those that follow within the spell are painted together at
// its end, each widget once and showing its latest state, so that the
// widgets of one spell share one paint pass of the window. The state itself
// (a label's text, a bar's value) is always set at once.
class PaintSpacing : public QObject {
    Q_OBJECT
public:
    explicit PaintSpacing(std::chrono::milliseconds spacing, QObject* parent = nullptr);

    // Runs change, which alters what the widget shows, with the widget's
    // updates held, so that no paint of its own (a synchronous repaint
    // included) comes from it; the widget is then painted by the spacing.
    void change(QWidget& widget, const std::function<void()>& change);
    // Whether the widget has a change not yet painted.
    bool pending(const QWidget& widget) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release(QWidget& widget);
    void spellOver();

    QTimer m_spell;
    QList<QPointer<QWidget>> m_held; // changed within the spell, updates held
    QList<QPointer<QWidget>> m_due;  // asked to paint, not painted yet
};
