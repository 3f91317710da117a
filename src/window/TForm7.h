#pragma once

#include "device/StringGridModel.h"

#include <QDialog>

// The small list dialog: a two-column grid under an empty caption, closed by
// its OK button. The program keeps it but never fills it.
class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);

private:
    void FormCreate();

    StringGridModel m_rows{2, 1001};
};
