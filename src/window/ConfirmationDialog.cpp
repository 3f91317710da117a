#include "ConfirmationDialog.h"

#include "MessageBoxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

bool ConfirmationDialog::ask(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, MessageBoxes::blankCaption(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("OK(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Cancel(&N)"));
    box.setEscapeButton(QMessageBox::No);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    box.move((screen.width() - 200) / 2, (screen.height() - 200) / 2);
    return box.exec() == QMessageBox::Yes;
}
