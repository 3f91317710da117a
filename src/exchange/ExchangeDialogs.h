#pragma once

#include <QString>

// The file dialogs and boxes of the exchange. The window shows them; tests
// answer them. An empty file name means the user cancelled.
class ExchangeDialogs {
public:
    virtual ~ExchangeDialogs() = default;

    // filter in Qt's form ("Name (*.a *.b);;All (*)"); no default suffix.
    virtual QString saveFileName(const QString& folder, const QString& filter,
                                 const QString& proposed) = 0;
    virtual QString openFileName(const QString& folder, const QString& filter) = 0;
    // Asked before a workbook export replaces an existing file; true replaces it.
    virtual bool replaceExisting(const QString& path) = 0;
    // Modal, empty caption, one OK button.
    virtual void showMessage(const QString& text) = 0;
};
