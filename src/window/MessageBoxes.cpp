#include "MessageBoxes.h"

#include <QMessageBox>

void MessageBoxes::inform(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, blankCaption(), text, QMessageBox::Ok, owner);
    box.exec();
}
