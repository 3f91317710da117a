#pragma once

#include <QString>

class QWidget;

// The program's boxes carry no caption. Qt hands the window manager the
// program's name for an empty title, but passes a single blank on as it is,
// so a blank is what makes the caption read empty.
class MessageBoxes {
public:
    static QString blankCaption() { return QStringLiteral(" "); }
    // The plain box: the text, one OK button, no icon, no caption.
    static void inform(QWidget* owner, const QString& text);
};
