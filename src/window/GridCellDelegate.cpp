#include "GridCellDelegate.h"

#include <QLineEdit>
#include <QStyle>

// Qt's own editor for a text widens itself as it is typed, over the cells to
// its right.
QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(
        editor->style()->styleHint(QStyle::SH_ItemView_DrawDelegateFrame, nullptr, editor));
    return editor;
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() == 0)
        option->backgroundBrush = option->palette.button();
}

void GridCellDelegate::keepOnOneLine(QStyleOptionViewItem* option) {
    option->features &= ~QStyleOptionViewItem::WrapText;
    option->textElideMode = Qt::ElideNone;
    for (QChar& c : option->text) {
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
}

void GridCellDelegate::centreOnOneLine(QStyleOptionViewItem* option) {
    keepOnOneLine(option);
    option->displayAlignment = Qt::AlignCenter;
}
