#include "OpenpyxlReader.h"
#include "SmallDisk.h"
#include "exchange/ExchangeError.h"
#include "exchange/SheetWriter.h"
#include "exchange/WorkbookReader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QString refusal(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot save the workbook \"%1\": %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// The error box's text, or empty when the save went through.
QString saveError(const SheetWriter& writer, const QString& path) {
    try {
        writer.save(path);
    } catch (const ExchangeError& error) {
        return error.message();
    }
    return {};
}

// The first cell's text as the program's own reader gives it, or its error.
QString readBack(const QString& path) {
    try {
        return WorkbookReader::read(path, 1, 1).valueText(0, 0);
    } catch (const ExchangeError& error) {
        return error.message();
    }
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A table big enough to overflow the small disk and the size limit below.
SheetWriter bigSheet() {
    SheetWriter writer(3000, 8);
    for (int row = 0; row < 3000; ++row) {
        for (int column = 0; column < 8; ++column)
            writer.setText(row, column, QStringLiteral("cell %1-%2").arg(row).arg(column));
    }
    return writer;
}

} // namespace

// Each written workbook is read back by openpyxl, an independent reader.
class tst_sheetwriter : public QObject {
    Q_OBJECT
private slots:
    void cellsStayTexts();
    void textFormatOnEveryCell_data();
    void textFormatOnEveryCell();
    void storedWidths();
    void finalName_data();
    void finalName();
    void failedSaveKeepsOldFile();
    void missingFolderFails();
    void chineseFileName();
    void textsComeBackExactly_data();
    void textsComeBackExactly();
    void tempFolderNeverTouched();
    void replacedFileKeepsItsPermissions();
    void failedWriteGivesReason_data();
    void failedWriteGivesReason();

private:
    static QJsonArray cell(const QJsonObject& book, const QString& reference);
    QTemporaryDir m_dir;
};

QJsonArray tst_sheetwriter::cell(const QJsonObject& book, const QString& reference) {
    for (const QJsonValue& value : book.value(QStringLiteral("cells")).toArray()) {
        if (value.toArray().at(0).toString() == reference)
            return value.toArray();
    }
    return {};
}

void tst_sheetwriter::cellsStayTexts() {
    SheetWriter writer(2, 3);
    writer.setText(0, 0, QStringLiteral("0123"));
    writer.setText(0, 1, QStringLiteral("+8613800000000"));
    writer.setText(0, 2, QStringLiteral("2015/03/06"));
    writer.setText(1, 0, QStringLiteral("=1+1"));
    writer.setText(1, 1, QStringLiteral("中文 text_x0041_"));
    const QString path = m_dir.filePath(QStringLiteral("texts.xlsx"));
    writer.save(path);

    const QJsonObject book = readWithOpenpyxl(path);
    QCOMPARE(book.value(QStringLiteral("sheets")).toInt(), 1);
    const QStringList expected{QStringLiteral("0123"), QStringLiteral("+8613800000000"),
                               QStringLiteral("2015/03/06"), QStringLiteral("=1+1"),
                               QStringLiteral("中文 text_x0041_")};
    const QStringList references{"A1", "B1", "C1", "A2", "B2"};
    for (int i = 0; i < references.size(); ++i) {
        const QJsonArray found = cell(book, references[i]);
        QCOMPARE(found.at(1).toString(), expected[i]);
        QCOMPARE(found.at(3).toString(), QStringLiteral("s"));
    }
    QVERIFY(cell(book, QStringLiteral("C2")).isEmpty() ||
            cell(book, QStringLiteral("C2")).at(1).isNull());
}

void tst_sheetwriter::textFormatOnEveryCell_data() {
    QTest::addColumn<bool>("textFormat");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text format") << true << QStringLiteral("@");
    QTest::newRow("no format") << false << QStringLiteral("General");
}

void tst_sheetwriter::textFormatOnEveryCell() {
    QFETCH(bool, textFormat);
    QFETCH(QString, expected);
    SheetWriter writer(3, 2);
    writer.setText(0, 0, QStringLiteral("Serial"));
    writer.setText(2, 1, QStringLiteral("x"));
    if (textFormat)
        writer.setTextFormat();
    const QString path = m_dir.filePath(QStringLiteral("format.xlsx"));
    writer.save(path);

    const QJsonObject book = readWithOpenpyxl(path);
    for (const QString& reference : {"A1", "B1", "A2", "B2", "A3", "B3"}) {
        const QJsonArray found = cell(book, reference);
        QVERIFY2(!found.isEmpty(), qPrintable(reference));
        QCOMPARE(found.at(2).toString(), expected);
    }
}

void tst_sheetwriter::storedWidths() {
    SheetWriter writer(1, 4);
    writer.setColumnWidth(0, 4);
    writer.setColumnWidth(1, 20);
    writer.setColumnWidth(2, 130);
    const QString path = m_dir.filePath(QStringLiteral("widths.xlsx"));
    writer.save(path);

    // Stored widths include the cell padding, in 1/256 of a character.
    const QJsonObject widths = readWithOpenpyxl(path).value(QStringLiteral("widths")).toObject();
    QCOMPARE(widths.value(QStringLiteral("A")).toDouble(), 4.7109375);
    QCOMPARE(widths.value(QStringLiteral("B")).toDouble(), 20.7109375);
    QCOMPARE(widths.value(QStringLiteral("C")).toDouble(), 130.7109375);
    QVERIFY(!widths.contains(QStringLiteral("D")));
}

void tst_sheetwriter::finalName_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no extension") << "/c/telinf_R2015-03-06_15-01-01"
                                  << "/c/telinf_R2015-03-06_15-01-01.xlsx";
    QTest::newRow("xls kept") << "/c/list.xls"
                              << "/c/list.xls";
    QTest::newRow("xlsx kept") << "/c/list.xlsx"
                               << "/c/list.xlsx";
    QTest::newRow("other kept") << "/c/list.txt"
                                << "/c/list.txt";
    QTest::newRow("dot in folder only") << "/c.d/list"
                                        << "/c.d/list.xlsx";
}

void tst_sheetwriter::finalName() {
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    QCOMPARE(SheetWriter::finalName(chosen), expected);
}

void tst_sheetwriter::failedSaveKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.xlsx"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old bytes");
    old.close();

    // A cell text past the format's 32767 characters is a library error.
    SheetWriter writer(1, 1);
    writer.setText(0, 0, QString(40000, QLatin1Char('a')));
    QCOMPARE(saveError(writer, path),
             refusal(path, QStringLiteral("a cell holds more than 32,767 characters")));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old bytes"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), {QStringLiteral("old.xlsx")});
}

void tst_sheetwriter::missingFolderFails() {
    const QString path = m_dir.filePath(QStringLiteral("missing/list.xlsx"));
    QCOMPARE(saveError(SheetWriter(1, 1), path),
             refusal(path, QStringLiteral("No such file or directory")));
    QVERIFY(!QFile::exists(path));
}

void tst_sheetwriter::chineseFileName() {
    SheetWriter writer(1, 1);
    writer.setText(0, 0, QStringLiteral("号码"));
    const QString path = m_dir.filePath(QStringLiteral("号码表.xlsx"));
    writer.save(path);
    QCOMPARE(cell(readWithOpenpyxl(path), QStringLiteral("A1")).at(1).toString(),
             QStringLiteral("号码"));
}

// What the file holds follows the format's escaping: "_xHHHH_" is the UTF-16
// code HHHH, so an underscore that would begin one is itself stored as
// "_x005F_", as are controls XML cannot carry. LibreOffice also takes "_x",
// one to four digits and "_" for an escape, so an underscore beginning that is
// stored escaped too; converted to text by LibreOffice 7.4, each stored text
// of the underscore rows gives the text back. openpyxl 3.0.9 drops "x005F_"
// from a shared string and decodes nothing else, so it shows the literal text.
void tst_sheetwriter::textsComeBackExactly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("openpyxl");
    QTest::newRow("escape shape") << "_x0041_"
                                  << "_x005F_x0041_"
                                  << "_x0041_";
    QTest::newRow("escaped underscore shape") << "_x005F_"
                                              << "_x005F_x005F_"
                                              << "_";
    QTest::newRow("lower-case digits") << "a_x004a_b"
                                       << "a_x005F_x004a_b"
                                       << "a_x004a_b";
    QTest::newRow("two in a row") << "_x0041__x0042_"
                                  << "_x005F_x0041__x005F_x0042_"
                                  << "_x0041__x0042_";
    QTest::newRow("one inside another") << "_x005F_x0041_"
                                        << "_x005F_x005F_x005F_x0041_"
                                        << "_x0041_";
    // LibreOffice takes one to four digits for an escape.
    QTest::newRow("one digit") << "_x1_"
                               << "_x005F_x1_"
                               << "_x1_";
    QTest::newRow("two digits") << "a_x00_b"
                                << "a_x005F_x00_b"
                                << "a_x00_b";
    QTest::newRow("three digits") << "a_x004_b"
                                  << "a_x005F_x004_b"
                                  << "a_x004_b";
    QTest::newRow("three letters") << "_xABC_"
                                   << "_x005F_xABC_"
                                   << "_xABC_";
    QTest::newRow("escaped underscore before three digits") << "_x005F_x004_"
                                                            << "_x005F_x005F_x005F_x004_"
                                                            << "_x004_";
    QTest::newRow("five digits") << "_x12345_"
                                 << "_x12345_"
                                 << "_x12345_";
    QTest::newRow("no digits") << "_x_"
                               << "_x_"
                               << "_x_";
    QTest::newRow("at the end, unclosed") << "a_x004"
                                          << "a_x004"
                                          << "a_x004";
    QTest::newRow("capital X") << "_X0041_"
                               << "_X0041_"
                               << "_X0041_";
    QTest::newRow("not hexadecimal") << "_x004G_"
                                     << "_x004G_"
                                     << "_x004G_";
    QTest::newRow("plain underscores") << "_a__b_x"
                                       << "_a__b_x"
                                       << "_a__b_x";
    QTest::newRow("controls") << QStringLiteral(u"a\u0001b\u001Fc") << "a_x0001_b_x001F_c"
                              << "a_x0001_b_x001F_c";
    QTest::newRow("nul") << QString::fromUtf16(u"a\0b", 3) << "a_x0000_b"
                         << "a_x0000_b";
    QTest::newRow("carriage return") << "a\r\nb"
                                     << "a_x000D_\nb"
                                     << "a_x000D_\nb";
    QTest::newRow("tab and line feed") << "a\tb\nc"
                                       << "a\tb\nc"
                                       << "a\tb\nc";
    QTest::newRow("spaces at the ends") << "  a  "
                                        << "  a  "
                                        << "  a  ";
    QTest::newRow("CJK") << QStringLiteral("漢字 中文") << QStringLiteral("漢字 中文")
                         << QStringLiteral("漢字 中文");
    QTest::newRow("surrogate pair")
        << QStringLiteral("a😀b") << QStringLiteral("a😀b") << QStringLiteral("a😀b");
    QTest::newRow("unpaired surrogate") << QString(QChar(0xD800)) << "_xD800_"
                                        << "_xD800_";
    QTest::newRow("non-character") << QString(QChar(0xFFFF)) << "_xFFFF_"
                                   << "_xFFFF_";
}

// Exported by the program's writer, read back by its reader, and looked at
// by the independent one.
void tst_sheetwriter::textsComeBackExactly() {
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(QString, openpyxl);
    SheetWriter writer(1, 1);
    writer.setText(0, 0, text);
    const QString path = m_dir.filePath(QStringLiteral("round trip.xlsx"));
    writer.save(path);

    QCOMPARE(readBack(path), text);
    const QJsonObject book = readWithOpenpyxl(path);
    QCOMPARE(book.value(QStringLiteral("strings")).toArray(), QJsonArray({stored}));
    QCOMPARE(cell(book, QStringLiteral("A1")).at(1).toString(), openpyxl);
}

// The workbook and the library's own scratch files are made beside the
// target: the temp folder sees no file created, and the target's folder holds
// the workbook alone afterwards.
void tst_sheetwriter::tempFolderNeverTouched() {
    QTemporaryDir temp;
    QTemporaryDir target;
    const int watch = inotify_init1(IN_NONBLOCK);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(temp.path()).constData(), IN_CREATE) >= 0);
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const QString path = target.filePath(QStringLiteral("beside.xlsx"));
    const QString error = saveError(bigSheet(), path);
    qputenv("TMPDIR", oldTemp);

    char event[4096];
    const ssize_t created = read(watch, event, sizeof event);
    close(watch);
    QCOMPARE(error, QString());
    QCOMPARE(created, ssize_t(-1));
    QCOMPARE(entries(target.path()), QStringList({"beside.xlsx"}));
    QCOMPARE(readBack(path), QStringLiteral("cell 0-0"));
}

// The rename puts a new file in place, which keeps what the user had set.
void tst_sheetwriter::replacedFileKeepsItsPermissions() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.xlsx"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    const QFile::Permissions chosen = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::WriteGroup | QFile::ReadUser | QFile::WriteUser;
    QVERIFY(old.setPermissions(chosen));
    SheetWriter writer(1, 1);
    writer.setText(0, 0, QStringLiteral("new"));
    writer.save(path);
    QCOMPARE(QFile::permissions(path), chosen);
    QCOMPARE(readBack(path), QStringLiteral("new"));
}

void tst_sheetwriter::failedWriteGivesReason_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << "full disk"
                               << "No space left on device";
    // The library writes its part files unchecked and zips what they hold, so
    // only reading the workbook back shows that a part was cut short.
    QTest::newRow("part cut by a file size limit") << "size limit"
                                                   << "the file could not be written completely";
    QTest::newRow("a folder of that name") << "folder"
                                           << "Is a directory";
}

// A failed write shows the system's reason where it has one; the old file
// stays as it was and no scratch file is left behind.
void tst_sheetwriter::failedWriteGivesReason() {
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    SmallDisk disk;
    if (failure == QLatin1String("full disk") && !disk.isMounted())
        QSKIP("mounting a small tmpfs needs root");
    const QString folder = failure == QLatin1String("full disk") ? disk.path() : dir.path();
    const QString path = folder + QStringLiteral("/list.xlsx");
    if (failure == QLatin1String("folder")) {
        QVERIFY(QDir(folder).mkdir(QStringLiteral("list.xlsx")));
    } else {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old bytes");
    }
    const SheetWriter writer = bigSheet();
    rlimit oldLimit{};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    if (failure == QLatin1String("size limit")) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{16 * 1024, oldLimit.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    const QString error = saveError(writer, path);
    setrlimit(RLIMIT_FSIZE, &oldLimit);

    QCOMPARE(error, refusal(path, reason));
    QCOMPARE(entries(folder), QStringList({"list.xlsx"}));
    if (failure != QLatin1String("folder")) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old bytes"));
    }
}

QTEST_GUILESS_MAIN(tst_sheetwriter)
#include "tst_sheetwriter.moc"
