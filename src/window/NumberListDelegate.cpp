#include "NumberListDelegate.h"

#include "CheckGlyphs.h"
#include "NumberCellText.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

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

// The flag's text is never seen and its cell never highlighted. The style
// draws its ground and, on the current cell, the focus frame, as on every
// other cell, so that the user sees which flag Space toggles.
void NumberListDelegate::paintFlag(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QStyleOptionViewItem ground = option;
    ground.state &= ~QStyle::State_Selected;
    ground.backgroundBrush = option.palette.base();
    ground.features = QStyleOptionViewItem::None;
    ground.text.clear();
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &ground, painter, view);

    const QRect cell = option.rect;
    const bool ticked = index.data().toString() == QLatin1String("yes");
    const QPixmap& glyph = ticked ? m_glyphs.CheckedGlyph : m_glyphs.UncheckedGlyph;
    const QSize size = glyph.deviceIndependentSize().toSize();
    painter->drawPixmap(cell.left() + (cell.width() - size.width()) / 2,
                        cell.top() + (cell.height() - size.height()) / 2, glyph);
}
