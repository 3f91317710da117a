#include "PageTabBar.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int CaptionPixels = 15;
constexpr int LegacyPoints = 11;
constexpr int LegacyHalfHeight = 37; // half the earlier page control's tab height of 75

struct LegacyLine {
    QPoint at;
    const char* text;
};

QStringList captionLines(const QString& caption) {
    return caption.split(QStringLiteral("\r\n"));
}

int widest(const QFont& font, const QStringList& lines) {
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

// A caption line wider than its tab would be cut; rather shrink the font a little.
QFont fitted(QFont font, const QStringList& lines, int width) {
    for (int step = 0; step < 8 && widest(font, lines) > width; ++step) {
        if (font.pixelSize() > 0)
            font.setPixelSize(font.pixelSize() - 1);
        else
            font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    return font;
}

QColor captionColour(const QStyleOptionTab& tab) {
    if (tab.state & QStyle::State_Selected)
        return Qt::blue;
    if (tab.state & QStyle::State_MouseOver)
        return tab.palette.color(QPalette::Highlight);
    return Qt::black;
}

} // namespace

PageTabBar::PageTabBar(bool drawsOwnTabs, QWidget* parent)
    : QTabBar(parent), m_drawsOwnTabs(drawsOwnTabs) {
    setObjectName(QStringLiteral("pageTabs"));
    setExpanding(false);
    setUsesScrollButtons(false);
}

QSize PageTabBar::tabSizeHint(int) const {
    return TabSize;
}

QSize PageTabBar::minimumTabSizeHint(int) const {
    return TabSize;
}

void PageTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab tab;
        initStyleOption(&tab, i);
        tab.text.clear();
        painter.drawControl(QStyle::CE_TabBarTabShape, tab);
        if (m_drawsOwnTabs)
            drawLegacyCaption(painter, tab, i);
        else
            drawCaption(painter, tab, i);
    }
}

void PageTabBar::drawCaption(QPainter& painter, const QStyleOptionTab& tab, int index) const {
    const QStringList lines = captionLines(tabText(index));
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(CaptionPixels);
    const QRect area = tab.rect.adjusted(3, 3, -3, -3);
    painter.setFont(fitted(font, lines, area.width()));
    painter.setPen(captionColour(tab));
    painter.drawText(area, Qt::AlignCenter, lines.join(u'\n'));
}

void PageTabBar::drawLegacyCaption(QPainter& painter, const QStyleOptionTab& tab, int index) const {
    static const LegacyLine lines[3][2] = {
        {{{19, -15}, "Basic"}, {{12, 0}, "Settings"}},
        {{{12, -15}, "Number"}, {{22, 0}, "List"}},
        {{{9, -15}, "Historical"}, {{22, 0}, "Data"}},
    };
    const bool active = tab.state & QStyle::State_Selected;
    if (active)
        painter.fillRect(tab.rect.adjusted(2, 2, -2, -2),
                         tab.palette.color(QPalette::Highlight).lighter(170));
    QFont font = this->font();
    font.setPointSize(LegacyPoints);
    font.setBold(active);
    painter.setPen(active ? Qt::blue : Qt::black);
    const QPoint origin = tab.rect.topLeft() + QPoint(0, LegacyHalfHeight);
    if (index >= 3) {
        writeAt(painter, font, tab.rect, origin + QPoint(20, -10), tabText(index));
        return;
    }
    for (const LegacyLine& line : lines[index])
        writeAt(painter, font, tab.rect, origin + line.at, QString::fromLatin1(line.text));
}

void PageTabBar::writeAt(QPainter& painter, const QFont& font, const QRect& tab, QPoint at,
                         const QString& text) {
    const QRect box(at, tab.bottomRight());
    painter.setFont(fitted(font, {text}, box.width()));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
}
