#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

// The main window's place: centred across the screen and 20 pixels above
// its middle, by the window's outer size. A window manager frames the window
// only once it is shown, so the window is placed by its client size first
// and once more as soon as its frame is known.
class WindowCentring : public QObject {
    Q_OBJECT
public:
    // Where the outer top left goes; the divisions round toward zero.
    static QPoint position(QSize screen, QSize outer);
    static void centre(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowCentring(QWidget& window);
    static void place(QWidget& window);
};
