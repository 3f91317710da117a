#pragma once

#include "TDataPackage.h"

#include <array>

// Receiver state: hunts for the start mark, collects header and payload, and
// checks the checksum of each complete frame.
class TRecData : public TDataPackage {
public:
    enum class Outcome { Pending, Invalid, Complete };

    quint8 InFrame = 0;
    int ReceivedChecksum = 0;
    std::array<quint8, 304> RawBytes{};
    int ReceivedCount = 0;
    int PayloadLength = 0;

    quint8 GetInFrame() const { return InFrame; }
    void SetInFrame(quint8 value) { InFrame = value; }
    int GetReceivedChecksum() const { return ReceivedChecksum; }
    void SetReceivedChecksum(int value) { ReceivedChecksum = value; }

    Outcome Take(quint8 byte);
    void Reset();
    // How many bytes the frame being collected still needs, once its length
    // is in; 0 while hunting or before the length, when nobody can tell.
    int bytesStillDue() const;

private:
    Outcome Complete();
};
