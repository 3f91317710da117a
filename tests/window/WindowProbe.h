#pragma once

#include "device/BuildProfile.h"
#include "window/ProgramLook.h"

#include <QApplication>
#include <QHash>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

// Small helpers shared by the window tests: controls by their names, and the
// two deliverables as data rows.
namespace WindowProbe {

template <typename T> T* find(const QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qWarning("no control named %s", name);
    return widget;
}

inline const BuildProfile& profile(bool legacy) {
    return legacy ? BuildProfile::legacy() : BuildProfile::quillon();
}

inline void addProfileRows() {
    QTest::addColumn<bool>("legacy");
    QTest::newRow("quillon") << false;
    QTest::newRow("legacy") << true;
}

// A wheel event as the window system delivers it: spontaneous, to the
// widget under the cursor (at, in over's coordinates), as QTest sends its
// mouse and key events. The application then gives the focus by the
// widgets' policies and passes an ignored event on to the parents.
inline void wheel(QWidget& over, QPoint at, int delta) {
    QWidget& window = *over.window();
    const QPoint global = over.mapToGlobal(at);
    QWidget* target = window.childAt(window.mapFromGlobal(global));
    if (!target)
        target = &window;
    QWheelEvent event(target->mapFromGlobal(global), global, QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
}

inline void useProgramStyle() {
    ProgramLook::apply();
}

// Counts the paint events of the widgets it watches.
class PaintCount : public QObject {
public:
    explicit PaintCount(std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets)
            w->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++counts[watched];
        return false;
    }
    QHash<QObject*, int> counts;
};

// Lets a shown window finish its first paints.
inline void settle() {
    for (int pass = 0; pass < 5; ++pass) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

} // namespace WindowProbe
