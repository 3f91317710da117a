#include "CompoundBuilder.h"

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr int kMiniCutoff = 4096;
constexpr int kMiniSector = 64;
constexpr int kEntryBytes = 128;

void put16(QByteArray& bytes, qsizetype at, quint16 value) {
    bytes[at] = char(value);
    bytes[at + 1] = char(value >> 8);
}

void put32(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

int units(qsizetype bytes, int unit) {
    return int((bytes + unit - 1) / unit);
}

// A chain over `count` entries from `first` in a table of next-numbers.
void chain(QList<quint32>& table, quint32 first, int count) {
    for (int i = 0; i < count; ++i)
        table[first + i] = i + 1 < count ? first + i + 1 : kEndOfChain;
}

QByteArray entry(const QString& name, quint8 type, quint32 right, quint32 child, quint32 start,
                 quint64 size) {
    QByteArray bytes(kEntryBytes, '\0');
    for (int i = 0; i < name.size(); ++i)
        put16(bytes, 2 * i, name[i].unicode());
    put16(bytes, 64, quint16(2 * (name.size() + 1)));
    bytes[66] = char(type);
    bytes[67] = 1;
    put32(bytes, 68, kFree);
    put32(bytes, 72, right);
    put32(bytes, 76, child);
    put32(bytes, 116, start);
    put32(bytes, 120, quint32(size));
    put32(bytes, 124, quint32(size >> 32));
    return bytes;
}

} // namespace

CompoundBuilder& CompoundBuilder::stream(const QString& name, const QByteArray& bytes) {
    m_streams.append({name, bytes});
    return *this;
}

CompoundBuilder& CompoundBuilder::fatSectors(int count) {
    m_minFatSectors = count;
    return *this;
}

CompoundBuilder& CompoundBuilder::gap(int sectors) {
    m_gap = sectors;
    return *this;
}

qsizetype CompoundBuilder::fatEntryOffset(quint32 sector) const {
    const int perSector = sectorBytes() / 4;
    return sectorOffset(m_fatSectors[int(sector) / perSector]) + 4 * (int(sector) % perSector);
}

qsizetype CompoundBuilder::directoryEntryOffset(int index) const {
    return sectorOffset(m_directory) + qsizetype(index) * kEntryBytes;
}

QByteArray CompoundBuilder::build() {
    const int size = sectorBytes();
    const int perSector = size / 4;
    QByteArray mini;
    QList<quint32> miniFat;
    int large = 0;
    for (Stream& s : m_streams) {
        if (s.bytes.size() < kMiniCutoff && !s.bytes.isEmpty()) {
            s.start = quint32(mini.size() / kMiniSector);
            const int count = units(s.bytes.size(), kMiniSector);
            miniFat.resize(int(s.start) + count);
            chain(miniFat, s.start, count);
            mini += s.bytes.leftJustified(qsizetype(count) * kMiniSector, '\0');
        } else {
            large += units(s.bytes.size(), size);
        }
    }
    const int directorySectors = units(qsizetype(m_streams.size() + 1) * kEntryBytes, size);
    const int miniFatSectors = units(miniFat.size() * 4, size);
    const int miniSectors = units(mini.size(), size);
    const int rest = directorySectors + miniFatSectors + miniSectors + m_gap + large;
    int fats = m_minFatSectors;
    int difats = 0;
    for (;;) {
        difats = fats > 109 ? units(fats - 109, perSector - 1) : 0;
        if (qint64(fats) * perSector >= fats + difats + rest)
            break;
        ++fats;
    }
    const int total = fats + difats + rest;
    QList<quint32> fat(fats * perSector, kFree);
    m_fatSectors.clear();
    for (int i = 0; i < fats; ++i) {
        m_fatSectors.append(quint32(i));
        fat[i] = kFatSector;
    }
    for (int i = 0; i < difats; ++i)
        fat[fats + i] = kDifatSector;
    m_firstDifat = difats > 0 ? quint32(fats) : kEndOfChain;
    quint32 next = quint32(fats + difats);
    m_directory = next;
    chain(fat, next, directorySectors);
    next += directorySectors;
    const quint32 miniFatStart = miniFatSectors > 0 ? next : kEndOfChain;
    chain(fat, next, miniFatSectors);
    next += miniFatSectors;
    const quint32 miniStart = miniSectors > 0 ? next : kEndOfChain;
    chain(fat, next, miniSectors);
    next += miniSectors + m_gap;
    for (Stream& s : m_streams) {
        if (s.bytes.size() < kMiniCutoff && !s.bytes.isEmpty())
            continue;
        const int count = units(s.bytes.size(), size);
        s.start = count > 0 ? next : kEndOfChain;
        chain(fat, next, count);
        next += count;
    }

    QByteArray file(qsizetype(total + 1) * size, '\0');
    file.replace(0, 8, QByteArray::fromHex("D0CF11E0A1B11AE1"));
    put16(file, 24, 0x3E);
    put16(file, 26, m_shift == 12 ? 4 : 3);
    put16(file, 28, 0xFFFE);
    put16(file, 30, quint16(m_shift));
    put16(file, 32, 6);
    put32(file, 40, m_shift == 12 ? quint32(directorySectors) : 0);
    put32(file, 44, quint32(fats));
    put32(file, 48, m_directory);
    put32(file, 56, kMiniCutoff);
    put32(file, 60, miniFatStart);
    put32(file, 64, quint32(miniFatSectors));
    put32(file, 68, m_firstDifat);
    put32(file, 72, quint32(difats));
    for (int i = 0; i < 109; ++i)
        put32(file, 76 + 4 * i, i < fats ? quint32(i) : kFree);
    for (int d = 0; d < difats; ++d) {
        const qsizetype at = sectorOffset(quint32(fats + d));
        for (int i = 0; i < perSector - 1; ++i) {
            const int fatIndex = 109 + d * (perSector - 1) + i;
            put32(file, at + 4 * i, fatIndex < fats ? quint32(fatIndex) : kFree);
        }
        put32(file, at + size - 4, d + 1 < difats ? quint32(fats + d + 1) : kEndOfChain);
    }
    for (int i = 0; i < fat.size(); ++i)
        put32(file, sectorOffset(quint32(i / perSector)) + 4 * (i % perSector), fat[i]);
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, kFree,
                                 m_streams.isEmpty() ? kFree : 1, miniStart, mini.size());
    for (int i = 0; i < m_streams.size(); ++i) {
        const Stream& s = m_streams[i];
        directory += entry(s.name, 2, i + 1 < m_streams.size() ? quint32(i + 2) : kFree, kFree,
                           s.start, quint64(s.bytes.size()));
    }
    file.replace(sectorOffset(m_directory), directory.size(), directory);
    for (int i = 0; i < miniFat.size(); ++i)
        put32(file, sectorOffset(quint32(miniFatStart)) + 4 * i, miniFat[i]);
    if (miniSectors > 0)
        file.replace(sectorOffset(miniStart), mini.size(), mini);
    for (const Stream& s : m_streams) {
        if (s.bytes.size() >= kMiniCutoff)
            file.replace(sectorOffset(s.start), s.bytes.size(), s.bytes);
    }
    return file;
}
