#include "HelpPage.h"

#include "ControlFactory.h"
#include "HelpPicture.h"

#include <QLabel>
#include <QVBoxLayout>

HelpPage::HelpPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ts4"));
    QWidget* panel = ControlFactory::panel(this, "pnl1");
    m_img4 = ControlFactory::label(panel, "img4", QString());
    m_img4->setFixedSize(HelpPicture::Size);
    auto* inner = new QVBoxLayout(panel);
    inner->addWidget(m_img4, 0, Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
}

void HelpPage::showEvent(QShowEvent* event) {
    if (m_img4->pixmap().isNull())
        m_img4->setPixmap(HelpPicture::draw());
    QWidget::showEvent(event);
}
