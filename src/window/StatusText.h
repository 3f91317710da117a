#pragma once

#include <QLabel>
#include <QStaticText>

// Status panel 2. A transfer changes its text twice a page, between
// "Data communication" and the page's count; the label lays a text out once
// and keeps the last two, so a paint only draws glyphs laid out already.
class StatusText : public QLabel {
    Q_OBJECT
public:
    explicit StatusText(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const QStaticText& laidOut(const QString& text);

    QStaticText m_texts[2];
    int m_last = 0;
};
