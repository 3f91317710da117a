#pragma once

#include <QLabel>
#include <QPixmap>
#include <QTimer>

// Status panel 2. A transfer changes its text twice a page: the next page's
// request text when an answer is done, then "Data communication" with the
// first byte of the next answer, a byte's time later. A text is no use to
// the eye for less than a few hundredths of a second, so the panel paints at
// most once in that time: a text after a quiet spell at once, those that
// follow it within the spell together at its end, the last of them shown.
// The label's text is always the latest. It draws a text once and keeps the
// pictures of the last two, so a paint only copies one.
class StatusText : public QLabel {
    Q_OBJECT
public:
    explicit StatusText(QWidget* parent);

    void showText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr int PaintSpacingMs = 25;

    struct Picture {
        QString text;
        QPixmap pixmap;
    };

    void spellOver();
    const QPixmap& picture(const QString& text);
    QPixmap draw(const QString& text, QSize pixels);

    Picture m_pictures[2];
    int m_last = 0;
    QTimer m_spell;
    bool m_held = false;
    bool m_paintDue = false;
};
