#pragma once

#include <QtGlobal>

#include <array>

// The last valid answer: command, address, payload length, then the payload
// followed by its checksum byte.
struct TRecValidCom {
    quint8 Command = 0;
    qint32 Parameter = 0;
    quint16 DataLength = 0;
    std::array<quint8, 257> Data{};

    // The first payload byte, when there is one: an answer without payload
    // confirms nothing.
    bool confirms() const { return DataLength > 0 && Data[0] == 1; }
};
