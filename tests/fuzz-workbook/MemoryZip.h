#pragma once

#include <QByteArray>
#include <QString>

// A zip package written in memory through minizip, so the parts a fuzz input
// holds reach the reader with their checksums right.
class MemoryZip {
public:
    MemoryZip();
    ~MemoryZip();
    MemoryZip(const MemoryZip&) = delete;
    MemoryZip& operator=(const MemoryZip&) = delete;

    void add(const QString& name, const QByteArray& content);
    // The package's bytes; the zip is closed, nothing can be added after.
    QByteArray finish();

    // Where minizip's writes stand in the bytes.
    struct Stream {
        QByteArray bytes;
        quint64 position = 0;
    };

private:
    Stream m_stream;
    void* m_zip = nullptr;
};
