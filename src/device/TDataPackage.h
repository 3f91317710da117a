#pragma once

#include "PageBlock.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>

// One frame: 0x23, command, 32-bit address (big-endian), 16-bit payload length
// (big-endian), payload, XOR checksum of everything after the start mark.
class TDataPackage {
public:
    static constexpr quint8 StartMark = 0x23;
    static constexpr int HeaderSize = 8;
    static constexpr int MaxFrame = HeaderSize + PageSize + 1;

    quint8 Command = 0;
    std::array<quint8, 4> Parameter{};
    std::array<quint8, 2> DataLength{};
    PageBlock Data{};
    quint8 Checksum = 0;
    std::array<quint8, MaxFrame> FrameBytes{};
    int FrameLength = 0;

    void SetCommand(quint8 command) { Command = command; }
    void SetParameter(quint32 address);
    void SetDataLength(int length);
    void SetData(const PageBlock& block);
    void ComputeChecksum();
    void BuildFrame();

    int payloadLength() const { return DataLength[0] * 256 + DataLength[1]; }
    QByteArray frame() const;
};
