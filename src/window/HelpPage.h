#pragma once

#include <QWidget>

// ts4: the picture of the configuration steps.
class HelpPage : public QWidget {
    Q_OBJECT
public:
    explicit HelpPage(QWidget* parent);
};
