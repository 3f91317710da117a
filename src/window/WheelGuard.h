#pragma once

#include <QObject>

class QWidget;

// A box that the wheel would step, a date, time or choice box, takes the
// focus by click or Tab only; while it does not hold the focus, a wheel
// rolled over it changes nothing and goes on to what lies behind it.
class WheelGuard : public QObject {
    Q_OBJECT
public:
    static void guard(QWidget& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelGuard(QWidget& box);
};
