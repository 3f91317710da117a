#include "PortBar.h"

#include "ControlFactory.h"
#include "device/ProgramSettings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr QSize ButtonSize{90, 30};

} // namespace

PortBar::PortBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnl4"));
    setFixedHeight(36);
    m_cbb9 = new QComboBox(this);
    m_cbb9->setObjectName(QStringLiteral("cbb9"));
    m_cbb9->setEditable(true);
    m_cbb9->setInsertPolicy(QComboBox::NoInsert);
    m_cbb9->setFixedWidth(89);
    m_btn8 = ControlFactory::button(this, "btn8", QStringLiteral("Open"), ButtonSize);
    m_edt3 = new QLineEdit(ProgramSettings::defaultDevicePassword(), this);
    m_edt3->setObjectName(QStringLiteral("edt3"));
    m_edt3->setEchoMode(QLineEdit::Password);
    m_edt3->setFixedWidth(93);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(6);
    row->addWidget(ControlFactory::label(this, "lbl3", QStringLiteral("COM Port:")));
    row->addWidget(m_cbb9);
    row->addWidget(m_btn8);
    row->addSpacing(24);
    row->addWidget(ControlFactory::label(this, "lbl4", QStringLiteral("Password:")));
    row->addWidget(m_edt3);
    row->addWidget(ControlFactory::button(this, "btn1", QStringLiteral("Log in"), ButtonSize));
    row->addStretch();

    ControlFactory::hiddenButton(this, "btn25", QStringLiteral(u"HEX设置模式"));
    ControlFactory::hiddenButton(this, "btn24", QStringLiteral(u"同步时间"));
    ControlFactory::hiddenButton(this, "btn27", QStringLiteral("btn27"));
}
