#pragma once

#include <QSize>
#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// The few control kinds every panel of the window builds, named as the
// rest of the program finds them.
class ControlFactory {
public:
    static QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                               QSize size);
    // Built like any other button but never shown: no user reaches it.
    static QPushButton* hiddenButton(QWidget* parent, const char* name, const QString& caption);
    static QLabel* label(QWidget* parent, const char* name, const QString& text);
    static QWidget* panel(QWidget* parent, const char* name);
    // A frameless box whose content follows its size.
    static QScrollArea* scrollBox(QWidget* parent, const char* name);
};
