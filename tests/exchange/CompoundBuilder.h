#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A compound file laid out by hand, the way the format's documentation draws
// it: header, FAT sectors (and DIFAT sectors past the header's 109), the
// directory, the mini FAT and mini stream for streams under 4096 bytes, then
// each larger stream in sectors of its own. Where each piece went is kept, so
// a test can damage one field.
class CompoundBuilder {
public:
    struct Stream {
        QString name;
        QByteArray bytes;
        quint32 start = 0; // its first sector, or mini sector
    };

    explicit CompoundBuilder(int sectorShift = 9) : m_shift(sectorShift) {}

    CompoundBuilder& stream(const QString& name, const QByteArray& bytes);
    // At least this many FAT sectors, so that some are named in DIFAT sectors.
    CompoundBuilder& fatSectors(int count);
    // Free sectors before the large streams, to put them far into the file.
    CompoundBuilder& gap(int sectors);

    QByteArray build();

    // Places in the built file.
    qsizetype sectorOffset(quint32 sector) const { return qsizetype(sector + 1) * sectorBytes(); }
    qsizetype fatEntryOffset(quint32 sector) const;
    qsizetype directoryEntryOffset(int index) const;
    const QList<Stream>& streams() const { return m_streams; }
    quint32 firstDifatSector() const { return m_firstDifat; }

private:
    int sectorBytes() const { return 1 << m_shift; }

    int m_shift;
    int m_minFatSectors = 1;
    int m_gap = 0;
    QList<Stream> m_streams;
    QList<quint32> m_fatSectors;
    quint32 m_firstDifat = 0xFFFFFFFE;
    quint32 m_directory = 0;
};
