#include "WindowCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

WindowCentring::WindowCentring(QWidget& window) : QObject(&window) {}

QPoint WindowCentring::position(QSize screen, QSize outer) {
    return {(screen.width() - outer.width()) / 2, (screen.height() - outer.height() - 40) / 2};
}

void WindowCentring::centre(QWidget& window) {
    place(window);
    window.installEventFilter(new WindowCentring(window));
}

void WindowCentring::place(QWidget& window) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    window.move(position(screen, window.frameGeometry().size()));
}

// Framing moves the client inside the frame, which the window reports as a
// move; a manager that frames it in place is seen by the first paints. Either
// comes before the user can have moved the window.
bool WindowCentring::eventFilter(QObject* watched, QEvent* event) {
    auto& window = *static_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Paint) &&
        window.frameGeometry().size() != window.size()) {
        window.removeEventFilter(this);
        place(window);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
