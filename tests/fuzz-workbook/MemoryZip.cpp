#include "MemoryZip.h"

#include <zip.h>

#include <cstring>

namespace {

using Stream = MemoryZip::Stream;

voidpf openStream(voidpf, const void* stream, int) {
    return const_cast<void*>(stream);
}

uLong readStream(voidpf, voidpf, void*, uLong) {
    return 0;
}

uLong writeStream(voidpf, voidpf opaque, const void* buffer, uLong size) {
    auto* stream = static_cast<Stream*>(opaque);
    const qsizetype end = qsizetype(stream->position + size);
    if (end > stream->bytes.size())
        stream->bytes.resize(end);
    std::memcpy(stream->bytes.data() + stream->position, buffer, size);
    stream->position = quint64(end);
    return size;
}

ZPOS64_T tellStream(voidpf, voidpf opaque) {
    return static_cast<Stream*>(opaque)->position;
}

long seekStream(voidpf, voidpf opaque, ZPOS64_T offset, int origin) {
    auto* stream = static_cast<Stream*>(opaque);
    const quint64 base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                         : origin == ZLIB_FILEFUNC_SEEK_CUR ? stream->position
                                                            : quint64(stream->bytes.size());
    stream->position = base + offset;
    return 0;
}

int closeStream(voidpf, voidpf) {
    return 0;
}

int streamError(voidpf, voidpf) {
    return 0;
}

} // namespace

MemoryZip::MemoryZip() {
    zlib_filefunc64_def functions{openStream, readStream,  writeStream, tellStream,
                                  seekStream, closeStream, streamError, nullptr};
    m_zip = zipOpen2_64(&m_stream, APPEND_STATUS_CREATE, nullptr, &functions);
}

MemoryZip::~MemoryZip() {
    if (m_zip)
        zipClose(m_zip, nullptr);
}

void MemoryZip::add(const QString& name, const QByteArray& content) {
    zip_fileinfo info{};
    if (zipOpenNewFileInZip64(m_zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                              nullptr, Z_DEFLATED, Z_BEST_SPEED, 0) != ZIP_OK)
        return;
    zipWriteInFileInZip(m_zip, content.constData(), unsigned(content.size()));
    zipCloseFileInZip(m_zip);
}

QByteArray MemoryZip::finish() {
    zipClose(m_zip, nullptr);
    m_zip = nullptr;
    return m_stream.bytes;
}
