#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

// pnl4, the bar above the pages: the port and its button, the password
// and "Log in".
class PortBar : public QWidget {
    Q_OBJECT
public:
    explicit PortBar(QWidget* parent);

    QComboBox& portBox() const { return *m_cbb9; }
    QPushButton& portButton() const { return *m_btn8; }
    QLineEdit& passwordBox() const { return *m_edt3; }

private:
    QComboBox* m_cbb9 = nullptr;
    QPushButton* m_btn8 = nullptr;
    QLineEdit* m_edt3 = nullptr;
};
