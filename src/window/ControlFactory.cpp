#include "ControlFactory.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

QPushButton* ControlFactory::button(QWidget* parent, const char* name, const QString& caption,
                                    QSize size) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(size);
    return b;
}

QPushButton* ControlFactory::hiddenButton(QWidget* parent, const char* name,
                                          const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->hide();
    return b;
}

QLabel* ControlFactory::label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QWidget* ControlFactory::panel(QWidget* parent, const char* name) {
    auto* p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(name));
    return p;
}

QScrollArea* ControlFactory::scrollBox(QWidget* parent, const char* name) {
    auto* box = new QScrollArea(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFrameShape(QFrame::NoFrame);
    box->setWidgetResizable(true);
    return box;
}
