#include "TRecData.h"

#include <algorithm>

TRecData::Outcome TRecData::Take(quint8 byte) {
    if (InFrame == 0) {
        if (byte == StartMark)
            InFrame = 1;
        return Outcome::Pending;
    }
    RawBytes[ReceivedCount] = byte;
    // A longer payload cannot be held: drop the frame as soon as its length
    // is known, as if it had failed its check.
    if (ReceivedCount == 6 && RawBytes[5] * 256 + RawBytes[6] > PageSize) {
        Reset();
        return Outcome::Invalid;
    }
    if (ReceivedCount == 7)
        PayloadLength = RawBytes[5] * 256 + RawBytes[6];
    ++ReceivedCount;
    if (ReceivedCount != PayloadLength + HeaderSize)
        return Outcome::Pending;
    return Complete();
}

TRecData::Outcome TRecData::Complete() {
    ReceivedChecksum = RawBytes[7 + PayloadLength];
    Command = RawBytes[0];
    std::copy_n(RawBytes.begin() + 1, 4, Parameter.begin());
    std::copy_n(RawBytes.begin() + 5, 2, DataLength.begin());
    std::copy_n(RawBytes.begin() + 7, PayloadLength, Data.begin());
    ComputeChecksum();
    Reset();
    return ReceivedChecksum == Checksum ? Outcome::Complete : Outcome::Invalid;
}

void TRecData::Reset() {
    ReceivedCount = 0;
    InFrame = 0;
}

int TRecData::bytesStillDue() const {
    constexpr int lengthKnown = 7; // command, four address bytes, two length bytes
    if (InFrame == 0 || ReceivedCount < lengthKnown)
        return 0;
    return RawBytes[5] * 256 + RawBytes[6] + HeaderSize - ReceivedCount;
}
