#include "Trecognitionserial.h"

#include <QSerialPortInfo>

QStringList Trecognitionserial::ScanPorts() const {
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports << info.systemLocation();
    return ports;
}
