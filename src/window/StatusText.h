#pragma once

#include <QLabel>
#include <QPixmap>

class PaintSpacing;

// Status panel 2. A transfer changes its text twice a page: the next page's
// request text when an answer is done, then "Data communication" with the
// first byte of the next answer, a byte's time later. A text is no use to
// the eye for less than a few hundredths of a second, so the panel's paints
// are paced by the status bar's spacing, the last text shown. The label's
// text is always the latest. It draws a text once and keeps the pictures of
// the last two, so a paint only copies one.
class StatusText : public QLabel {
    Q_OBJECT
public:
    StatusText(PaintSpacing& spacing, QWidget* parent);

    void showText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Picture {
        QString text;
        QPixmap pixmap;
    };

    const QPixmap& picture(const QString& text);
    QPixmap draw(const QString& text, QSize pixels);

    PaintSpacing& m_spacing;
    Picture m_pictures[2];
    int m_last = 0;
};
