#pragma once

#include <QWidget>

class QLabel;

// ts4: the picture of the configuration steps, drawn when the page is first
// shown rather than while the window starts.
class HelpPage : public QWidget {
    Q_OBJECT
public:
    explicit HelpPage(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_img4 = nullptr;
};
