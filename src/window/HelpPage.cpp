#include "HelpPage.h"

#include "ControlFactory.h"
#include "HelpPicture.h"

#include <QLabel>
#include <QVBoxLayout>

HelpPage::HelpPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ts4"));
    QWidget* panel = ControlFactory::panel(this, "pnl1");
    QLabel* picture = ControlFactory::label(panel, "img4", QString());
    picture->setPixmap(HelpPicture::draw());
    picture->setFixedSize(HelpPicture::Size);
    auto* inner = new QVBoxLayout(panel);
    inner->addWidget(picture, 0, Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
}
