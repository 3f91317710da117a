#pragma once

#include <QString>

class QWidget;

// The question before a read that overwrites a table: "OK(&Y)" / "Cancel(&N)",
// no title, its top left corner 100 px left of and above the screen's centre.
class ConfirmationDialog {
public:
    // True only for "OK(&Y)"; "Cancel(&N)", Escape and the close box say no.
    static bool ask(QWidget* parent, const QString& text);
};
