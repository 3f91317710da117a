#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTimer>

// Answers every modal box the code under test opens, from a timer, so no
// test waits on a box. It records each box and presses the next queued
// button caption, or the box's accepting button when nothing is queued.
class ModalAnswerer : public QObject {
    Q_OBJECT
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons; // captions, in the box's order
        QPoint position;
    };

    explicit ModalAnswerer(QObject* parent = nullptr);

    // Answers that press no button.
    static QString escapeKey() { return QStringLiteral("[Escape]"); }
    static QString closeBox() { return QStringLiteral("[close box]"); }

    // The caption of the button to press on the next box ("Cancel(&N)", "Cancel", ...),
    // or escapeKey() or closeBox().
    void queue(const QString& caption) { m_queued << caption; }
    // Leaves the next box open until release() (e.g. to watch timers behind it).
    void holdNext() { m_hold = true; }
    void release() { m_hold = false; }

    QList<Box> boxes;
    QStringList texts() const;

private:
    void poll();
    void answer(QMessageBox& box);

    QTimer m_timer;
    QStringList m_queued;
    bool m_hold = false;
};
