#include "NumberListDelegate.h"

#include "CheckGlyphs.h"
#include "NumberCellText.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

const QColor MoneyGreen(192, 220, 192);

bool isFlag(int column) {
    return column == NumberCellText::Always || column == NumberCellText::Delete;
}

} // namespace

NumberListDelegate::NumberListDelegate(const CheckGlyphs& glyphs, QObject* parent)
    : GridCellDelegate(parent), m_glyphs(glyphs) {}

void NumberListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    if (isFlag(index.column()))
        paintFlag(painter, option, index);
    else
        GridCellDelegate::paint(painter, option, index);
}

QWidget* NumberListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    if (index.column() != NumberCellText::Number)
        return nullptr;
    return GridCellDelegate::createEditor(parent, option, index);
}

void NumberListDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    GridCellDelegate::initStyleOption(option, index);
    centreOnOneLine(option);
    if (NumberCellText::isOutOfRange(index.column(), option->text)) {
        // Green even on the current cell, whose text keeps the highlight colour.
        option->backgroundBrush = MoneyGreen;
        option->palette.setColor(QPalette::Highlight, MoneyGreen);
    }
}

// The flag's text is never seen and its cell never highlighted.
void NumberListDelegate::paintFlag(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const QRect cell = option.rect;
    painter->fillRect(cell, option.palette.base());
    const bool ticked = index.data().toString() == QLatin1String("yes");
    const QPixmap& glyph = ticked ? m_glyphs.CheckedGlyph : m_glyphs.UncheckedGlyph;
    const QSize size = glyph.deviceIndependentSize().toSize();
    painter->drawPixmap(cell.left() + (cell.width() - size.width()) / 2,
                        cell.top() + (cell.height() - size.height()) / 2, glyph);
    if (!(option.state & QStyle::State_HasFocus))
        return;
    QStyleOptionFocusRect frame;
    frame.QStyleOption::operator=(option);
    frame.backgroundColor = option.palette.color(QPalette::Base);
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : nullptr;
    if (style)
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, view);
}
