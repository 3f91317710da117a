#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

ModalAnswerer::ModalAnswerer(QObject* parent) : QObject(parent) {
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start();
}

QStringList ModalAnswerer::texts() const {
    QStringList all;
    for (const Box& box : boxes)
        all << box.text;
    return all;
}

void ModalAnswerer::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box->property("answered").toBool() || m_hold)
        return;
    box->setProperty("answered", true);
    answer(*box);
}

void ModalAnswerer::answer(QMessageBox& box) {
    Box seen{box.windowTitle(), box.text(), box.icon(), {}, box.pos()};
    QAbstractButton* press = nullptr;
    const QString wanted = m_queued.isEmpty() ? QString() : m_queued.takeFirst();
    for (QAbstractButton* button : box.buttons()) {
        seen.buttons << button->text();
        const auto role = box.buttonRole(button);
        if (wanted.isEmpty() ? (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole)
                             : button->text() == wanted)
            press = press ? press : button;
    }
    boxes << seen;
    if (wanted == escapeKey())
        QTest::keyClick(&box, Qt::Key_Escape);
    else if (wanted == closeBox())
        box.close();
    else if (press)
        press->click();
    else
        box.reject();
}
