#include "WheelGuard.h"

#include <QEvent>
#include <QWidget>

WheelGuard::WheelGuard(QWidget& box) : QObject(&box) {}

// Qt's boxes take the focus from the wheel and step their value under it,
// focused or not.
void WheelGuard::guard(QWidget& box) {
    box.setFocusPolicy(Qt::StrongFocus);
    box.installEventFilter(new WheelGuard(box));
}

// Ignored, the event is offered to the box's parent instead.
bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus())
        return QObject::eventFilter(watched, event);
    event->ignore();
    return true;
}
