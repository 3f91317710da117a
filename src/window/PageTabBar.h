#pragma once

#include <QTabBar>

class QPainter;
class QStyleOptionTab;

// The tabs down the window's left side, 75 x 80, their captions written
// horizontally in bold with the selected one in blue. The earlier build
// writes each caption line at its own fixed place and fills the active tab
// with the highlight colour.
class PageTabBar : public QTabBar {
    Q_OBJECT
public:
    static constexpr QSize TabSize{75, 80};

    PageTabBar(bool drawsOwnTabs, QWidget* parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawCaption(QPainter& painter, const QStyleOptionTab& tab, int index) const;
    void drawLegacyCaption(QPainter& painter, const QStyleOptionTab& tab, int index) const;
    static void writeAt(QPainter& painter, const QFont& font, const QRect& tab, QPoint at,
                        const QString& text);

    bool m_drawsOwnTabs = false;
};
