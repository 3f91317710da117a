#include "StatusPanels.h"

#include "ProgressBar.h"
#include "StatusText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int IndicatorSize = 17;
constexpr QPoint IndicatorOffset{15, 2};

QPixmap disc(const QColor& colour) {
    QPixmap pixmap(IndicatorSize, IndicatorSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(130));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1.5, 1.5, IndicatorSize - 3, IndicatorSize - 3));
    return pixmap;
}

QLabel* indicator(QWidget* panel, const char* name, const QColor& colour) {
    auto* image = new QLabel(panel);
    image->setObjectName(QString::fromLatin1(name));
    image->setPixmap(disc(colour));
    image->setGeometry(QRect(IndicatorOffset, QSize(IndicatorSize, IndicatorSize)));
    return image;
}

} // namespace

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("stat1"));
    setSizeGripEnabled(false);
    setFixedHeight(Height);
    m_panel0 = addTextPanel(new QLabel(this), "statusPanel0", PanelWidths[0]);
    m_panel0->setAlignment(Qt::AlignCenter);
    addWidget(addIndicatorPanel());
    m_panel2 = new StatusText(m_spacing, this);
    addTextPanel(m_panel2, "statusPanel2", PanelWidths[2]);
    addWidget(addProgressPanel(), 1);
    showPortOpen(false);
}

QLabel* StatusPanels::addTextPanel(QLabel* label, const char* name, int width) {
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // A fixed, opaque panel: a new text repaints the panel alone, not the bar and
    // the window behind it, which matters with one status text per received byte.
    label->setFixedSize(width, Height - 4);
    label->setAutoFillBackground(true);
    label->setContentsMargins(3, 0, 3, 0);
    addWidget(label);
    return label;
}

QWidget* StatusPanels::addIndicatorPanel() {
    auto* panel = new QWidget(this);
    panel->setFixedWidth(PanelWidths[1]);
    m_img1 = indicator(panel, "img1", QColor(220, 30, 30));
    m_img2 = indicator(panel, "img2", QColor(30, 180, 50));
    return panel;
}

QWidget* StatusPanels::addProgressPanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, ProgressGap, 0);
    m_pb1 = new ProgressBar(m_spacing, panel);
    m_pb1->setObjectName(QStringLiteral("pb1"));
    m_pb1->setRange(0, 100);
    m_pb1->setValue(0);
    m_pb1->setTextVisible(false);
    // Opaque like the text panels, so a new position paints the bar alone.
    m_pb1->setAutoFillBackground(true);
    layout->addWidget(m_pb1);
    return panel;
}

void StatusPanels::setPortCaption(const QString& text) {
    m_panel0->setText(text);
}

// The same literal again, as every received byte shows it, is known by its
// data alone, before any compare of the characters.
void StatusPanels::setStatusText(const QString& text) {
    if (text.constData() == m_statusText.constData() && text.size() == m_statusText.size())
        return;
    if (text == m_statusText)
        return;
    m_statusText = text;
    m_panel2->showText(text);
}

void StatusPanels::showPortOpen(bool open) {
    (open ? m_img2 : m_img1)->raise();
}
