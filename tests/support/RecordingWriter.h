#pragma once

#include "device/ByteWriter.h"

#include <QByteArrayList>

// Stands in for the serial line: keeps every frame handed to it.
class RecordingWriter : public ByteWriter {
public:
    bool WriteBytes(const QByteArray& block) override {
        if (!open || block.isEmpty())
            return false;
        frames << block;
        return true;
    }

    QByteArrayList frames;
    bool open = true;
};
