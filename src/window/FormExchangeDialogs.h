#pragma once

#include "exchange/ExchangeDialogs.h"

class QWidget;

// The exchange's dialogs over Qt's file dialog and message boxes, owned by
// the main window.
class FormExchangeDialogs : public ExchangeDialogs {
public:
    explicit FormExchangeDialogs(QWidget& window) : m_window(window) {}

    QString saveFileName(const QString& folder, const QString& filter,
                         const QString& proposed) override;
    QString openFileName(const QString& folder, const QString& filter) override;
    bool replaceExisting(const QString& path) override;
    void showMessage(const QString& text) override;

private:
    QWidget& m_window;
};
