#pragma once

#include <QByteArray>

// Where outgoing frames go: the serial line, or a recorder in tests.
class ByteWriter {
public:
    virtual ~ByteWriter() = default;
    // Copies and queues the block; false (and nothing sent) when closed or empty.
    virtual bool WriteBytes(const QByteArray& block) = 0;
};
