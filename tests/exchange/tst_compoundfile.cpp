#include "CompoundBuilder.h"
#include "CompoundFile.h"

#include <QtTest>

#include <functional>

// The compound file layer of the .xls reader, on files laid out by hand.
class tst_compoundfile : public QObject {
    Q_OBJECT
private slots:
    void readsStreams_data();
    void readsStreams();
    void damagedFiles_data();
    void damagedFiles();
};

namespace {

using Damage = std::function<void(QByteArray&, const CompoundBuilder&)>;

QByteArray pattern(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

void put32(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

// The stream read back, empty with a note when there is none, or the exit
// code the reader would end with.
QByteArray workbookOf(const QByteArray& file) {
    try {
        const CompoundFile compound(std::vector<unsigned char>(file.begin(), file.end()));
        const auto stream = compound.stream("Workbook");
        if (!stream)
            return "no stream";
        return QByteArray(reinterpret_cast<const char*>(stream->data()), qsizetype(stream->size()));
    } catch (const XlsFailure& failure) {
        return "exit " + QByteArray::number(failure.exitCode());
    }
}

} // namespace

Q_DECLARE_METATYPE(Damage)

void tst_compoundfile::readsStreams_data() {
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("fatSectors");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cut"); // bytes cut off the file's end
    QTest::newRow("512-byte sectors") << 9 << 1 << 0 << "Workbook" << 5000 << 0;
    QTest::newRow("last sector cut short") << 9 << 1 << 0 << "Workbook" << 5000 << 100;
    QTest::newRow("last sector cut short, 4096-byte sectors")
        << 12 << 1 << 0 << "Workbook" << 20000 << 400;
    QTest::newRow("4096-byte sectors") << 12 << 1 << 0 << "Workbook" << 20000 << 0;
    QTest::newRow("mini stream") << 9 << 1 << 0 << "Workbook" << 300 << 0;
    QTest::newRow("mini stream, 4096-byte sectors") << 12 << 1 << 0 << "Workbook" << 4095 << 0;
    QTest::newRow("stream of exactly the cut-off") << 9 << 1 << 0 << "Workbook" << 4096 << 0;
    QTest::newRow("empty stream") << 9 << 1 << 0 << "Workbook" << 0 << 0;
    QTest::newRow("name in another case") << 9 << 1 << 0 << "WORKBOOK" << 5000 << 0;
    // 111 FAT sectors, two named in a DIFAT sector, the stream's chain in them.
    QTest::newRow("FAT named in a DIFAT sector") << 9 << 111 << 13960 << "Workbook" << 5000 << 0;
}

void tst_compoundfile::readsStreams() {
    QFETCH(int, shift);
    QFETCH(int, fatSectors);
    QFETCH(int, gap);
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(int, cut);
    CompoundBuilder builder(shift);
    const QByteArray stream = pattern(size);
    builder.stream(QStringLiteral("Other"), pattern(700))
        .stream(name, stream)
        .fatSectors(fatSectors)
        .gap(gap);
    const QByteArray file = builder.build().chopped(cut);
    if (gap > 0)
        QVERIFY(builder.streams()[1].start / 128 >= 109);
    QCOMPARE(workbookOf(file), stream);
}

void tst_compoundfile::damagedFiles_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("fatSectors");
    QTest::addColumn<Damage>("damage");
    const auto workbook = [](const CompoundBuilder& b) { return b.streams()[0]; };
    QTest::newRow("FAT chain loops")
        << 5000 << 1 << Damage([=](QByteArray& f, const CompoundBuilder& b) {
               const quint32 start = workbook(b).start;
               put32(f, b.fatEntryOffset(start + 1), start);
           });
    QTest::newRow("FAT chain leaves the file")
        << 5000 << 1 << Damage([=](QByteArray& f, const CompoundBuilder& b) {
               put32(f, b.fatEntryOffset(workbook(b).start), 0x00FFFFFF);
           });
    QTest::newRow("size past the chain")
        << 5000 << 1 << Damage([](QByteArray& f, const CompoundBuilder& b) {
               put32(f, b.directoryEntryOffset(1) + 120, 6000);
           });
    QTest::newRow("mini chain loops")
        << 300 << 1 << Damage([=](QByteArray& f, const CompoundBuilder& b) {
               const qsizetype miniFat = b.sectorOffset(quint32(f[60] & 0xFF));
               put32(f, miniFat + 4 * (workbook(b).start + 1), workbook(b).start);
           });
    QTest::newRow("mini chain past the mini stream")
        << 300 << 1 << Damage([=](QByteArray& f, const CompoundBuilder& b) {
               put32(f, b.sectorOffset(quint32(f[60] & 0xFF)), 1000);
           });
    QTest::newRow("DIFAT sector names itself next")
        << 5000 << 300 << Damage([](QByteArray& f, const CompoundBuilder& b) {
               put32(f, b.sectorOffset(b.firstDifatSector()) + 508, b.firstDifatSector());
           });
    QTest::newRow("siblings loop")
        << 5000 << 1 << Damage([](QByteArray& f, const CompoundBuilder& b) {
               // The stream sought is not found first, so the walk meets the loop.
               put32(f, b.directoryEntryOffset(1) + 72, 1);
               f[b.directoryEntryOffset(1)] = 'X';
           });
    QTest::newRow("sibling past the directory")
        << 5000 << 1 << Damage([](QByteArray& f, const CompoundBuilder& b) {
               put32(f, b.directoryEntryOffset(1) + 72, 4000);
               f[b.directoryEntryOffset(1)] = 'X';
           });
    QTest::newRow("root is no root")
        << 5000 << 1 << Damage([](QByteArray& f, const CompoundBuilder& b) {
               f[b.directoryEntryOffset(0) + 66] = 1;
           });
    QTest::newRow("byte order mark")
        << 5000 << 1 << Damage([](QByteArray& f, const CompoundBuilder&) { f[28] = char(0xFF); });
    QTest::newRow("sector shift 10")
        << 5000 << 1 << Damage([](QByteArray& f, const CompoundBuilder&) { f[30] = 10; });
    QTest::newRow("more FAT sectors than the file holds")
        << 5000 << 1
        << Damage([](QByteArray& f, const CompoundBuilder&) { put32(f, 44, 0x10000000); });
    QTest::newRow("cut inside the header")
        << 5000 << 1 << Damage([](QByteArray& f, const CompoundBuilder&) { f.truncate(300); });
}

void tst_compoundfile::damagedFiles() {
    QFETCH(int, size);
    QFETCH(int, fatSectors);
    QFETCH(Damage, damage);
    CompoundBuilder builder;
    builder.stream(QStringLiteral("Workbook"), pattern(size)).fatSectors(fatSectors);
    QByteArray file = builder.build();
    QCOMPARE(workbookOf(file), pattern(size));
    damage(file, builder);
    QCOMPARE(workbookOf(file), QByteArray("exit 5"));
}

QTEST_GUILESS_MAIN(tst_compoundfile)
#include "tst_compoundfile.moc"
