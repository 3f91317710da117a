#include "SettingsCellDelegate.h"

#include <QLineEdit>

QWidget* SettingsCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    if (index.column() == DescriptionColumn)
        return nullptr;
    QWidget* editor = GridCellDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const QPersistentModelIndex cell(index);
        connect(line, &QLineEdit::textEdited, this,
                [this, cell](const QString& text) { emit textEdited(cell, text); });
    }
    return editor;
}

// The editor shows what the cell holds once the rules have run on it, so
// closing it writes nothing else back. An unchanged text is left alone:
// setting it would move the cursor.
void SettingsCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        GridCellDelegate::setEditorData(editor, index);
        return;
    }
    const QString text = index.data(Qt::EditRole).toString();
    if (line->text() != text)
        line->setText(text);
}

void SettingsCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
    GridCellDelegate::initStyleOption(option, index);
    keepOnOneLine(option);
}
