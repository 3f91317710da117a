#pragma once

#include <QString>

#include <stdexcept>

// A table cell that does not convert. The window catches it at the end of the
// event handler that raised it and shows its text, as the Windows tool's
// default error box did.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    QString message() const { return m_message; }

    static ConversionError notAnInteger(const QString& text) {
        return ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }

private:
    QString m_message;
};
