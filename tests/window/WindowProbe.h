#pragma once

#include "device/BuildProfile.h"
#include "window/ProgramLook.h"

#include <QTest>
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

inline void useProgramStyle() {
    ProgramLook::apply();
}

} // namespace WindowProbe
