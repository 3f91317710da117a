#include "HistoryCellDelegate.h"

namespace {

// A record's texts come from the unit's bytes; a line break in them must not
// open a second line in the cell.
QString singleLine(QString text) {
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

} // namespace

void HistoryCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    GridCellDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignCenter;
    option->features &= ~QStyleOptionViewItem::WrapText;
    option->textElideMode = Qt::ElideNone;
    option->text = singleLine(option->text);
}
