#pragma once

#include <QString>

#include <stdexcept>

// An open of the serial port that failed; the port button reports it.
class SerialPortError : public std::runtime_error {
public:
    explicit SerialPortError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};
