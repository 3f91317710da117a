#include "FormExchangeDialogs.h"

#include "MessageBoxes.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

QString runDialog(QFileDialog& dialog, const QString& folder, const QString& filter,
                  const QString& proposed = {}) {
    dialog.setDirectory(folder);
    if (!filter.isEmpty())
        dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

// The name is taken as typed: no suffix added, and replacing is the
// exchange's own question.
QString FormExchangeDialogs::saveFileName(const QString& folder, const QString& filter,
                                          const QString& proposed) {
    QFileDialog dialog(&m_window);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return runDialog(dialog, folder, filter, proposed);
}

QString FormExchangeDialogs::openFileName(const QString& folder, const QString& filter) {
    QFileDialog dialog(&m_window);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runDialog(dialog, folder, filter);
}

bool FormExchangeDialogs::replaceExisting(const QString& path) {
    const QString text = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                             .arg(QFileInfo(path).fileName());
    return QMessageBox::question(&m_window, MessageBoxes::blankCaption(), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void FormExchangeDialogs::showMessage(const QString& text) {
    MessageBoxes::inform(&m_window, text);
}
