#include "XlsxPackage.h"

#include "ExchangeError.h"
#include "WorkbookLimits.h"

#include <unzip.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr uLong kEncryptedFlag = 0x0001;
constexpr int kCaseInsensitive = 2;
constexpr unsigned kChunkBytes = 64 * 1024;
constexpr quint64 kMaxDeflateRatio = 1032; // deflate's most, from its longest match per bit

using Stream = XlsxPackage::Stream;

voidpf openStream(voidpf, const void* stream, int) {
    return const_cast<void*>(stream);
}

uLong readStream(voidpf, voidpf opaque, void* buffer, uLong size) {
    auto* stream = static_cast<Stream*>(opaque);
    const quint64 total = quint64(stream->bytes->size());
    const quint64 count =
        stream->position >= total ? 0 : qMin<quint64>(size, total - stream->position);
    std::memcpy(buffer, stream->bytes->constData() + stream->position, count);
    stream->position += count;
    return uLong(count);
}

uLong writeStream(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T tellStream(voidpf, voidpf opaque) {
    return static_cast<Stream*>(opaque)->position;
}

long seekStream(voidpf, voidpf opaque, ZPOS64_T offset, int origin) {
    auto* stream = static_cast<Stream*>(opaque);
    const quint64 total = quint64(stream->bytes->size());
    const quint64 base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                         : origin == ZLIB_FILEFUNC_SEEK_CUR ? stream->position
                                                            : total;
    if (offset > total || base > total - offset)
        return -1;
    stream->position = base + offset;
    return 0;
}

int closeStream(voidpf, voidpf) {
    return 0;
}

int streamError(voidpf, voidpf) {
    return 0;
}

[[noreturn]] void damaged() {
    throw ExchangeError(QStringLiteral("it is damaged"));
}

} // namespace

XlsxPackage::XlsxPackage(const QByteArray& bytes) : m_bytes(bytes), m_stream{&m_bytes, 0} {
    zlib_filefunc64_def functions{openStream, readStream,  writeStream, tellStream,
                                  seekStream, closeStream, streamError, nullptr};
    m_zip = unzOpen2_64(&m_stream, &functions);
    if (!m_zip)
        damaged();
}

XlsxPackage::~XlsxPackage() {
    unzClose(m_zip);
}

bool XlsxPackage::contains(const QString& partName) const {
    return unzLocateFile(m_zip, partName.toUtf8().constData(), kCaseInsensitive) == UNZ_OK;
}

QStringList XlsxPackage::partNames() const {
    QStringList names;
    for (int at = unzGoToFirstFile(m_zip); at != UNZ_END_OF_LIST_OF_FILE;
         at = unzGoToNextFile(m_zip)) {
        char name[1024];
        if (at != UNZ_OK || unzGetCurrentFileInfo64(m_zip, nullptr, name, sizeof name, nullptr, 0,
                                                    nullptr, 0) != UNZ_OK)
            damaged();
        names << QString::fromUtf8(name);
    }
    return names;
}

QByteArray XlsxPackage::part(const QString& partName) const {
    if (!contains(partName))
        damaged();
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        damaged();
    if (info.flag & kEncryptedFlag)
        throw ExchangeError(QStringLiteral("it is protected by a password"));
    if (unzOpenCurrentFile(m_zip) != UNZ_OK)
        damaged();
    // The sizes in the archive are only claims: count what inflating gives. The
    // claim saves growing the bytes piece by piece, as far as the part's stored
    // bytes can inflate and the budget leaves.
    QByteArray bytes;
    bytes.reserve(qsizetype(
        std::min<quint64>({info.uncompressed_size, info.compressed_size * kMaxDeflateRatio,
                           quint64(WorkbookLimits::kMaxInflatedBytes - m_inflated)})));
    char chunk[kChunkBytes];
    int got = 0;
    while ((got = unzReadCurrentFile(m_zip, chunk, kChunkBytes)) > 0) {
        if (m_inflated + bytes.size() + got > WorkbookLimits::kMaxInflatedBytes) {
            unzCloseCurrentFile(m_zip);
            throw ExchangeError(WorkbookLimits::partsTooLarge());
        }
        bytes.append(chunk, got);
    }
    m_inflated += bytes.size();
    // Closing checks the CRC, but only of a part read to its declared end.
    const int closed = unzCloseCurrentFile(m_zip);
    if (got < 0 || closed != UNZ_OK || quint64(bytes.size()) != info.uncompressed_size)
        damaged();
    return bytes;
}
