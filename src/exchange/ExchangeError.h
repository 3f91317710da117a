#pragma once

#include <QString>

#include <stdexcept>

// A workbook or text file that cannot be read or written. The window shows its
// text in its one error box; the tables stay as they were.
class ExchangeError : public std::runtime_error {
public:
    explicit ExchangeError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    QString message() const { return m_message; }

private:
    QString m_message;
};
