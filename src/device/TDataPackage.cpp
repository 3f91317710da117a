#include "TDataPackage.h"

#include <algorithm>

void TDataPackage::SetParameter(quint32 address) {
    Parameter = {quint8(address >> 24), quint8(address >> 16), quint8(address >> 8),
                 quint8(address)};
}

void TDataPackage::SetDataLength(int length) {
    DataLength = {quint8(length >> 8), quint8(length)};
}

void TDataPackage::SetData(const PageBlock& block) {
    const int n = std::min(payloadLength(), PageSize);
    std::copy_n(block.begin(), n, Data.begin());
}

void TDataPackage::ComputeChecksum() {
    quint8 c = Command;
    for (quint8 b : Parameter)
        c ^= b;
    for (quint8 b : DataLength)
        c ^= b;
    const int n = std::min(payloadLength(), PageSize);
    for (int i = 0; i < n; ++i)
        c ^= Data[i];
    Checksum = c;
}

void TDataPackage::BuildFrame() {
    const int n = std::min(payloadLength(), PageSize);
    FrameLength = n + HeaderSize + 1;
    FrameBytes[0] = StartMark;
    FrameBytes[1] = Command;
    std::copy(Parameter.begin(), Parameter.end(), FrameBytes.begin() + 2);
    std::copy(DataLength.begin(), DataLength.end(), FrameBytes.begin() + 6);
    std::copy_n(Data.begin(), n, FrameBytes.begin() + HeaderSize);
    ComputeChecksum();
    FrameBytes[HeaderSize + n] = Checksum;
}

QByteArray TDataPackage::frame() const {
    return QByteArray(reinterpret_cast<const char*>(FrameBytes.data()), FrameLength);
}
