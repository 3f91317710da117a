#include "TForm7.h"

#include "ControlFactory.h"
#include "GridView.h"
#include "MessageBoxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm7::TForm7(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(MessageBoxes::blankCaption());
    resize(291, 376);
    QWidget* top = ControlFactory::panel(this, "pnl1");
    top->setFixedHeight(65);
    (new QVBoxLayout(top))->addWidget(new QLabel(top));
    QWidget* bottom = ControlFactory::panel(this, "pnl2");
    bottom->setFixedHeight(41);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->addStretch();
    QPushButton* ok = ControlFactory::button(bottom, "btn1", QStringLiteral(u"确定"), {75, 25});
    buttons->addWidget(ok);
    buttons->addStretch();
    connect(ok, &QPushButton::clicked, this, &QDialog::hide);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(new GridView("strngrd1", m_rows, {64, 200}, this), 1);
    layout->addWidget(bottom);
    FormCreate();
}

void TForm7::FormCreate() {
    m_rows.setCell(0, 0, QStringLiteral(u"序号"));
    m_rows.setCell(1, 0, QStringLiteral(u"位置"));
}
