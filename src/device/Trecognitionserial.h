#pragma once

#include <QStringList>

// The port list, as the system enumerates its serial ports.
class Trecognitionserial {
public:
    QStringList ScanPorts() const;
};
