#pragma once

#include <QByteArray>
#include <QString>

// Frames for tests, built here rather than by the code under test.
namespace FrameBytes {

inline QByteArray hex(const char* spaced) {
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

inline QByteArray answer(quint8 command, quint32 address, const QByteArray& payload) {
    QByteArray f;
    f.append(char(0x23));
    f.append(char(command));
    for (int shift = 24; shift >= 0; shift -= 8)
        f.append(char(address >> shift));
    f.append(char(payload.size() >> 8));
    f.append(char(payload.size()));
    f.append(payload);
    quint8 x = 0;
    for (int i = 1; i < f.size(); ++i)
        x ^= quint8(f[i]);
    f.append(char(x));
    return f;
}

inline QByteArray page(char fill = char(0xFF)) {
    return QByteArray(256, fill);
}

} // namespace FrameBytes
