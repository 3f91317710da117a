/*
 * Tests the .xls import from three sides: the parser for the cell stream that the reader program
 * writes, how XlsReader treats each way a child reader can end, and the real reader run on BIFF
 * workbooks built by hand. Helpers in the anonymous namespace lay out stream records and BIFF
 * records byte by byte, in little-endian order whatever the host. Every check goes through
 * firstRow, which turns row 0 of the result into texts, or a thrown ExchangeError into a one-item
 * list of its message, so good and bad rows compare the same way. readerEnds and
 * killedWithinTheLimit run shell scripts from fakeReader as the reader, while handMadeWorkbooks
 * and serialSweep wrap streams with CompoundBuilder and use a default XlsReader.
 */
#include "CompoundBuilder.h"
#include "exchange/ExchangeError.h"
#include "exchange/WorkbookLimits.h"
#include "exchange/XlsCellStream.h"
#include "exchange/XlsReader.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

#include <fcntl.h>
#include <unistd.h>

// The reader program's answer as the exchange checks it, and what the exchange
// makes of each way the reader can end.
class tst_xlsreader : public QObject {
    Q_OBJECT
private slots:
    void cellStream_data();
    void cellStream();
    void readerEnds_data();
    void readerEnds();
    void killedWithinTheLimit();
    void handMadeWorkbooks_data();
    void handMadeWorkbooks();
    void serialSweep_data();
    void serialSweep();

private:
    QString fakeReader(const QByteArray& answer, const QString& ending);
    // Holds the answer file, the fake reader scripts and the hand-made workbooks; all test
    // functions share it, and each write truncates what an earlier row left.
    QTemporaryDir m_dir;
};

namespace {

// Little-endian, lowest byte first: word(0x01020304) gives the bytes 04 03 02 01. The char cast
// keeps only the low 8 bits of each shift.
QByteArray word(quint32 value) {
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes += char(value >> (8 * i));
    return bytes;
}

// One cell record, laid out by hand: 'c', row, column, type, length, payload.
QByteArray cell(quint32 row, quint32 column, char type, const QByteArray& payload) {
    // A fixed 14-byte header (1 + 4 + 4 + 1 + 4) comes before the payload, so a one-byte text cell
    // is 15 bytes long.
    return 'c' + word(row) + word(column) + type + word(quint32(payload.size())) + payload;
}

QByteArray text(quint32 row, quint32 column, const QByteArray& utf8) {
    return cell(row, column, 's', utf8);
}

// Two bytes, low then high: le16(0x0203) gives 03 02.
QByteArray le16(quint16 value) {
    return QByteArray(1, char(value)) + char(value >> 8);
}

QByteArray f64(double value) {
    quint64 bits = 0;
    // memcpy copies the double's bit pattern without breaking aliasing rules, and the shifts then
    // write it lowest byte first whatever the host's byte order.
    std::memcpy(&bits, &value, sizeof(bits));
    QByteArray bytes;
    for (int i = 0; i < 8; ++i)
        bytes += char(bits >> (8 * i));
    return bytes;
}

// A number cell's payload: the value, the format's id, its code if spelled out.
QByteArray number(double value, quint16 formatId, const QByteArray& code = QByteArray()) {
    // The flag tests isNull, not isEmpty, so QByteArray() gives flag 0 with no code, while ""
    // gives flag 1 with an empty code; the "spelled out as a number" row depends on that
    // difference.
    return f64(value) + le16(formatId) + char(code.isNull() ? 0 : 1) + code;
}

// An answer: the date system, the records given, the end mark.
QByteArray answer(const QByteArray& cells, char from1904 = 0) {
    // The date-system byte must follow 'w' right away; the bad-answer rows break this layout one
    // part at a time.
    return QByteArray("w") + from1904 + cells + 'e';
}

// The texts of the first row, or the error's message as the one text.
QStringList firstRow(const std::function<SheetCells()>& read) {
    // Only ExchangeError is caught, so any other exception still fails the test rather than being
    // compared as a message.
    try {
        const SheetCells cells = read();
        QStringList texts;
        // Goes up to the sheet's own column count, so a result with the wrong width shows as a
        // list of the wrong length.
        for (int column = 0; column < cells.columns(); ++column)
            texts << cells.text(0, column);
        return texts;
    } catch (const ExchangeError& error) {
        return {error.message()};
    }
}

// The message each damaged-input row expects; rows for size, password, format and version expect
// their own texts instead.
const QString kDamaged = QStringLiteral("it is damaged");

// BIFF records laid out by hand as the format's documentation gives them.
namespace Biff {

QByteArray le32(quint32 value) {
    // Low half first, so each 32-bit field is little-endian like the 16-bit ones.
    return le16(quint16(value)) + le16(quint16(value >> 16));
}

QByteArray record(quint16 type, const QByteArray& data) {
    // Each record is a 4-byte header (type, then data length) followed by the data; an empty
    // record such as eof() is exactly 4 bytes.
    return le16(type) + le16(quint16(data.size())) + data;
}

QByteArray bof(quint16 version, quint16 kind) {
    // For version 0x0600 the data is 16 bytes (20 with its header), for other versions 8 bytes (12
    // with its header); workbook's offset arithmetic depends on these sizes.
    return record(0x0809, le16(version) + le16(kind) + QByteArray(version == 0x0600 ? 12 : 4, 0));
}

QByteArray eof() {
    return record(0x000A, {});
}

// A string as BIFF8 keeps it: count, flags, then 8-bit or UTF-16 units.
QByteArray unicode(const QString& text, bool wide) {
    // Only one flag byte, with no run or phonetic fields, so the count must match the character
    // count; a narrow string keeps only the low byte of each QChar.
    QByteArray bytes = le16(quint16(text.size())) + char(wide ? 1 : 0);
    for (const QChar c : text)
        bytes += wide ? le16(c.unicode()) : QByteArray(1, char(c.unicode()));
    return bytes;
}

QByteArray place(quint16 row, quint16 column, quint16 xf = 0) {
    // Six bytes: row, column, XF index. The XF defaults to 0, which the format tests treat as
    // general.
    return le16(row) + le16(column) + le16(xf);
}

QByteArray numberCell(quint16 column, double value, quint16 xf = 0) {
    return record(0x0203, place(0, column, xf) + f64(value));
}

QByteArray label(quint16 column, const QString& text) {
    return record(0x0204, place(0, column) + unicode(text, true));
}

// A formula's cached value: a number, or a result kind with its byte.
QByteArray formula(quint16 column, const QByteArray& value) {
    // The data is 6 bytes of place, 8 bytes of cached value, then 8 zero bytes of fields the tests
    // never set, so value must be exactly 8 bytes for the offsets to line up.
    return record(0x0006, place(0, column) + value + le16(0) + le32(0) + le16(0));
}

QByteArray result(quint8 kind, quint8 byte = 0) {
    // Eight bytes, matching an f64: the kind, a zero, the byte, three zeros, then 0xFFFF in the
    // last two bytes. Going by the expected texts, kind 0 points to a STRING that follows, 1 is a
    // boolean, 2 an error code and 3 an empty text.
    return QByteArray(1, char(kind)) + '\0' + char(byte) + QByteArray(3, '\0') + le16(0xFFFF);
}

QByteArray xf(quint16 format) {
    // Only the format index is set; the XF's place in the globals, counting from 0, is the index
    // that cells give in place().
    return record(0x00E0, le16(0) + le16(format) + QByteArray(16, 0));
}

QByteArray sheet(const QByteArray& cells, quint16 version = 0x0600) {
    return bof(version, 0x0010) + cells + eof();
}

// The globals, their BOUNDSHEET records pointing at the sheets after them.
QByteArray workbook(const QByteArray& globals, const QList<QByteArray>& sheets,
                    quint16 version = 0x0600) {
    // The globals have no EOF yet; one is added after the BOUNDSHEET records, which is the extra 4
    // bytes at the start of the offset sum below.
    const QByteArray head = bof(version, 0x0005) + globals;
    // Sheet i is named "i": a count, in BIFF8 a flag, the 8-bit character.
    const auto name = [version](int i) {
        // For BIFF8 the name is 3 bytes (count, flag, character), otherwise 2, so each BOUNDSHEET
        // record is 4 + 6 + 3 = 13 bytes for BIFF8.
        return (version == 0x0600 ? QByteArray("\x01\x00", 2) : QByteArray("\x01")) + char('0' + i);
    };
    // The first sheet starts after the head, the globals' EOF and every BOUNDSHEET record. With
    // empty BIFF8 globals and two sheets: head 20, plus 4 is 24, plus 13 twice gives 50; the
    // second sheet is at 50 plus the first sheet's size.
    quint32 at = quint32(head.size() + 4);
    for (int i = 0; i < sheets.size(); ++i)
        at += quint32(4 + 6 + name(i).size());
    QByteArray bytes = head;
    for (int i = 0; i < sheets.size(); ++i) {
        // Each record stores the running offset before it moves on, so sheet i's offset is the sum
        // of everything written before it.
        bytes += record(0x0085, le32(at) + le16(0) + name(i));
        at += quint32(sheets[i].size());
    }
    bytes += eof();
    for (const QByteArray& s : sheets)
        bytes += s;
    return bytes;
}

QByteArray window(quint16 activeTab) {
    // 18 bytes of data with only the active tab set, so which sheet gets read depends on that
    // field alone.
    return record(0x003D, QByteArray(10, '\0') + le16(activeTab) + QByteArray(6, '\0'));
}

} // namespace Biff

} // namespace

// Payloads as IEEE 754 and two's complement bytes written out by hand, the
// expected texts as the .xlsx side reads the same values (tst_workbookreader).
void tst_xlsreader::cellStream_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The parser is given 2 rows and 3 columns, so row 1 and column 2 are the largest places these
    // rows can use.
    QTest::addColumn<QStringList>("expected"); // row 0 of a 2 x 3 sheet
    const QByteArray a = text(0, 0, "A");
    // The payload is written out in raw hex rather than with number(): eight bytes of double,
    // format id 0, code flag 0.
    QTest::newRow("number 3.25, general")
        << answer(cell(0, 1, 'n', QByteArray::fromHex("0000000000000a40 0000 00")))
        << QStringList{"", "3.25", ""};
    // 1/3 shows as 0.333333333333333, fifteen significant digits, which is how this parser's
    // number texts are checked.
    QTest::newRow("number -5, 15 digits")
        << answer(cell(0, 0, 'n', number(-5, 0)) + cell(0, 1, 'n', number(1.0 / 3, 0)))
        << QStringList{"-5", "0.333333333333333", ""};
    QTest::newRow("built-in date format 14")
        << answer(cell(0, 0, 'n', number(42069, 14)) + cell(0, 1, 'n', number(73110, 14)) +
                  cell(0, 2, 'n', number(2958465, 14)))
        << QStringList{"2015/03/06", "2100/03/01", "9999/12/31"};
    // With the date-system byte set to 1, serial 0 is the first day, not a serial that the 1900
    // system would place in 1899.
    QTest::newRow("1904 dates") << answer(cell(0, 0, 'n', number(0, 14)) +
                                              cell(0, 1, 'n', number(40607, 14)),
                                          1)
                                << QStringList{"1904/01/01", "2015/03/06", ""};
    QTest::newRow("time of day, date with time")
        << answer(cell(0, 0, 'n', number(0.336909722222222, 21)) +
                  cell(0, 1, 'n', number(42069.3369097222, 22)))
        << QStringList{"08:05:09", "2015/03/06 08:05:09", ""};
    QTest::newRow("spelled-out codes: date, number, quoted letters")
        << answer(cell(0, 0, 'n', number(42069, 164, "yyyy/mm/dd")) +
                  cell(0, 1, 'n', number(42069, 165, "0.00")) +
                  cell(0, 2, 'n', number(42069, 166, "\"Day \"0")))
        << QStringList{"2015/03/06", "42069", "42069"};
    // A spelled-out code wins over a built-in date id: "0" and "" both give the plain number.
    QTest::newRow("a built-in date id spelled out as a number")
        << answer(cell(0, 0, 'n', number(42069, 14, "0")) + cell(0, 1, 'n', number(42069, 14, "")))
        << QStringList{"42069", "42069", ""};
    QTest::newRow("booleans and errors")
        << answer(cell(0, 0, 'b', "\x01") + cell(0, 1, 'b', QByteArray(1, '\0')) +
                  cell(0, 2, 'x', "\x07"))
        << QStringList{"True", "False", "#DIV/0!"};
    QTest::newRow("every error") << answer(cell(0, 0, 'x', QByteArray(1, '\0')) +
                                           cell(0, 1, 'x', "\x2A") + cell(0, 2, 'x', "\x1D"))
                                 << QStringList{"#NULL!", "#N/A", "#NAME?"};
    QTest::newRow("UTF-8 text") << answer(text(0, 0, "\xe6\xbc\xa2\xe5\xad\x97"))
                                << QStringList{QStringLiteral(u"漢字"), "", ""};
    // A leading byte order mark is kept as text, not dropped.
    QTest::newRow("text beginning with U+FEFF")
        << answer(text(0, 0, "\xef\xbb\xbf" "A")) << QStringList{u"\uFEFFA"_qs, "", ""};
    QTest::newRow("no cells") << answer(QByteArray()) << QStringList{"", "", ""};
    QTest::newRow("a cell on the last row")
        << answer(a + text(1, 2, "B")) << QStringList{"A", "", ""};
    QTest::newRow("32,767 characters")
        << answer(text(0, 0, QByteArray(32767, 'x'))) << QStringList{QString(32767, 'x'), "", ""};

    // The rows from here on are bad answers, each breaking one rule of the layout built by
    // answer() and cell().
    QTest::newRow("empty answer") << QByteArray() << QStringList{kDamaged};
    QTest::newRow("no date system") << a + 'e' << QStringList{kDamaged};
    QTest::newRow("date system 2") << QByteArray("w\x02") + a + 'e' << QStringList{kDamaged};
    QTest::newRow("date system twice")
        << answer(QByteArray("w") + char(0) + a) << QStringList{kDamaged};
    QTest::newRow("no end mark") << answer(a).chopped(1) << QStringList{kDamaged};
    // Any byte after the end mark counts as damage; the stream must end exactly at 'e'.
    QTest::newRow("a byte after the end") << answer(a) + 'e' << QStringList{kDamaged};
    QTest::newRow("unknown record") << answer("x") << QStringList{kDamaged};
    QTest::newRow("record cut short")
        << answer(QByteArray()).left(1) + a.left(10) << QStringList{kDamaged};
    QTest::newRow("payload cut short") << answer(a.chopped(1)) << QStringList{kDamaged};
    QTest::newRow("length past the answer")
        << answer('c' + word(0) + word(0) + 's' + word(0xFFFFFFFF)) << QStringList{kDamaged};
    QTest::newRow("length past a BIFF string")
        << answer(text(0, 0, QByteArray(65535 * 3 + 12, 'x'))) << QStringList{kDamaged};
    QTest::newRow("row out of range") << answer(text(2, 0, "A")) << QStringList{kDamaged};
    QTest::newRow("column out of range") << answer(text(0, 3, "A")) << QStringList{kDamaged};
    QTest::newRow("huge row") << answer(text(0xFFFFFFFF, 0, "A")) << QStringList{kDamaged};
    // The same place twice, and a later row given before an earlier one, are both rejected, so
    // cells must come in strictly increasing order.
    QTest::newRow("the same cell twice") << answer(a + a) << QStringList{kDamaged};
    QTest::newRow("cells out of order") << answer(text(1, 0, "B") + a) << QStringList{kDamaged};
    QTest::newRow("unknown cell type") << answer(cell(0, 0, 'q', "A")) << QStringList{kDamaged};
    QTest::newRow("number of 10 bytes")
        << answer(cell(0, 0, 'n', number(1, 0).left(10))) << QStringList{kDamaged};
    QTest::newRow("code flag 2") << answer(cell(0, 0, 'n', f64(1) + le16(0) + '\x02'))
                                 << QStringList{kDamaged};
    QTest::newRow("code without its flag")
        << answer(cell(0, 0, 'n', number(1, 0) + "0")) << QStringList{kDamaged};
    QTest::newRow("code not UTF-8")
        << answer(cell(0, 0, 'n', number(1, 164, "\xc3"))) << QStringList{kDamaged};
    QTest::newRow("boolean 2") << answer(cell(0, 0, 'b', "\x02")) << QStringList{kDamaged};
    QTest::newRow("boolean of 2 bytes")
        << answer(cell(0, 0, 'b', QByteArray(2, '\x01'))) << QStringList{kDamaged};
    QTest::newRow("unknown error code") << answer(cell(0, 0, 'x', "\x05")) << QStringList{kDamaged};
    QTest::newRow("text not UTF-8") << answer(text(0, 0, "\xff\xfe")) << QStringList{kDamaged};
    QTest::newRow("32,768 characters") << answer(text(0, 0, QByteArray(32768, 'x')))
                                       << QStringList{"a cell holds more than 32,767 characters"};
}

void tst_xlsreader::cellStream() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    // Every row parses into the same 2 x 3 shape, so the expected lists always have three items.
    QCOMPARE(firstRow([&bytes] { return XlsCellStream::parse(bytes, 2, 3); }), expected);
}

// Stand-ins for the reader program: shell scripts that write a given answer and
// then end as the row says.
void tst_xlsreader::readerEnds_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("ending"); // shell commands after the answer
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("limit"); // milliseconds
    // The default limit for every row that does not test timing, in milliseconds.
    const int limit = int(std::chrono::milliseconds(XlsReader::kTimeLimit).count());
    const QByteArray oneCell = answer(text(0, 0, "A"));
    // Opened without close-on-exec, as a library might leave a descriptor.
    const int opened = open("/dev/null", O_RDONLY);
    // F_DUPFD returns the lowest free descriptor at or above 300 and does not set close-on-exec on
    // the copy, so a child process would inherit it unless the reader closes it.
    const int leaked = fcntl(opened, F_DUPFD, 300);
    close(opened);
    QVERIFY(leaked >= 300);
    QTest::newRow("whole answer") << oneCell << "exit 0" << QStringList{"A", "", ""} << limit;
    QTest::newRow("killed by a signal")
        << oneCell << "kill -SEGV $$" << QStringList{kDamaged} << limit;
    QTest::newRow("past the time limit")
        << oneCell << "exec sleep 30" << QStringList{kDamaged} << 500;
    QTest::newRow("non-zero exit") << oneCell << "exit 1" << QStringList{kDamaged} << limit;
    QTest::newRow("malformed answer")
        << QByteArray("junk") << "exit 0" << QStringList{kDamaged} << limit;
    // Far past the usual limit, so a busy machine still reaches the size cap first.
    QTest::newRow("answer without end")
        << QByteArray() << "exec cat /dev/zero"
        << QStringList{QStringLiteral("it is too large (more than %1 MiB of cells)")
                           .arg(WorkbookLimits::kMaxInflatedBytes / (1024 * 1024))}
        << 10 * limit;
    // An exit code with an empty answer stands for each known failure: 3 for a password, 4 for not
    // a workbook and 6 for an older format.
    QTest::newRow("protected") << QByteArray() << "exit 3"
                               << QStringList{"it is protected by a password"} << limit;
    QTest::newRow("not a workbook")
        << QByteArray() << "exit 4" << QStringList{"it is not a workbook"} << limit;
    QTest::newRow("memory and CPU limits, no core")
        << oneCell
        << "[ \"$(ulimit -v)\" = 524288 ] && [ \"$(ulimit -c)\" = 0 ] && "
           "[ \"$(ulimit -t)\" = 10 ] && [ \"$(ulimit -H -t)\" = 11 ] || exit 1"
        << QStringList{"A", "", ""} << limit;
    QTest::newRow("CPU limit rounded up")
        << oneCell << "[ \"$(ulimit -t)\" = 3 ] || exit 1" << QStringList{"A", "", ""} << 2500;
    QTest::newRow("older format") << QByteArray() << "exit 6"
                                  << QStringList{"it is an older Excel format: save it as .xlsx"}
                                  << limit;
    QTest::newRow("no inherited descriptor")
        << oneCell << QStringLiteral("[ -e /proc/$$/fd/%1 ] && exit 1; exit 0").arg(leaked)
        << QStringList{"A", "", ""} << limit;
}

// A shell script that writes the answer, then runs the ending.
QString tst_xlsreader::fakeReader(const QByteArray& answer, const QString& ending) {
    const QString answerPath = m_dir.filePath(QStringLiteral("answer"));
    QFile answerFile(answerPath);
    // An empty path comes back if a file cannot be written, and the row then fails when XlsReader
    // is run.
    if (!answerFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    answerFile.write(answer);
    answerFile.close();
    const QString program =
        m_dir.filePath(QStringLiteral("reader %1").arg(QTest::currentDataTag()));
    QFile script(program);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // The answer path is single-quoted because m_dir's path and the script names can contain
    // spaces.
    script.write(QStringLiteral("#!/bin/sh\ncat '%1'\n%2\n").arg(answerPath, ending).toUtf8());
    script.close();
    // The owner execute bit lets the script run directly through its #! line.
    script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    return program;
}

void tst_xlsreader::readerEnds() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, ending);
    QFETCH(QStringList, expected);
    QFETCH(int, limit);
    // The path and limit apply to every read this reader makes; the file name passed to read() is
    // not checked by the scripts.
    const XlsReader reader(fakeReader(answer, ending), std::chrono::milliseconds(limit));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(firstRow([&reader] { return reader.read(QStringLiteral("any.xls"), 2, 3); }),
             expected);
    // Five seconds of slack over the limit, so a slow machine does not fail rows whose limit is
    // not under test.
    QVERIFY2(clock.elapsed() < limit + 5000, "the reader was not stopped at its time limit");
}

// A reader that answers, then hangs: the wait for more output and the wait for
// its end share one deadline, so it is killed at the limit, not at twice it.
void tst_xlsreader::killedWithinTheLimit() {
    // With this limit the elapsed time must be at least 1500 ms and under 1500 * 18 / 10 = 2700
    // ms, well short of the 3000 ms that two separate waits would take.
    constexpr int kLimit = 1500;
    const XlsReader reader(fakeReader(answer(text(0, 0, "A")), QStringLiteral("exec sleep 30")),
                           std::chrono::milliseconds(kLimit));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(firstRow([&reader] { return reader.read(QStringLiteral("any.xls"), 2, 3); }),
             QStringList{kDamaged});
    const qint64 elapsed = clock.elapsed();
    // The read must not finish before the limit, because the script never exits by itself.
    QVERIFY2(elapsed >= kLimit, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed < kLimit * 18 / 10, qPrintable(QString::number(elapsed)));
}

// Workbook streams laid out by hand in compound files, read by the reader
// program itself: the cases LibreOffice does not write.
void tst_xlsreader::handMadeWorkbooks_data() {
    using namespace Biff;
    QTest::addColumn<QByteArray>("stream");
    // An empty name makes handMadeWorkbooks write the stream as a bare file with no compound
    // wrapper.
    QTest::addColumn<QString>("name"); // of the stream; none for a bare file
    QTest::addColumn<QStringList>("expected");
    const QString book = QStringLiteral("Workbook");
    // a1 holds "first" in column 0 and b1 holds "second" in column 1, so the expected list shows
    // which sheet was read.
    const QByteArray a1 = sheet(label(0, "first"));
    const QByteArray b1 = sheet(label(1, "second"));
    QTest::newRow("second sheet active")
        << workbook(window(1), {a1, b1}) << book << QStringList{"", "second", ""};
    // A second window record naming tab 0 does not override the first one.
    QTest::newRow("the first window counts")
        << workbook(window(1) + window(0), {a1, b1}) << book << QStringList{"", "second", ""};
    QTest::newRow("active tab past the sheets: the first")
        << workbook(window(7), {a1, b1}) << book << QStringList{"first", "", ""};
    QTest::newRow("no sheet at all") << workbook({}, {}) << book << QStringList{"", "", ""};

    // "abc" in 8-bit units, then "déf" in UTF-16 after the CONTINUE's own flag.
    const QByteArray split =
        record(0x00FC, le32(1) + le32(1) + le16(6) + '\0' + "abc") +
        record(0x003C, QByteArray("\x01") + le16(u'd') + le16(u'é') + le16(u'f'));
    // The CONTINUE record has its own flag byte, so the last three characters are read as UTF-16
    // although the string began as 8-bit.
    QTest::newRow("shared string split, its width changed")
        << workbook(split, {sheet(record(0x00FD, place(0, 0) + le32(0)))}) << book
        << QStringList{"abcdéf", "", ""};
    // Two runs (8 bytes) and 6 phonetic bytes after "Rich", the runs carried on
    // in a CONTINUE record without a flag byte; then the next string.
    const QByteArray rich =
        record(0x00FC, le32(2) + le32(2) + le16(4) + '\x0C' + le16(2) + le32(6) + "Rich" +
                           QByteArray(5, '\x11')) +
        record(0x003C, QByteArray(3, '\x11') + QByteArray(6, '\x22') + unicode("next", false));
    // The flag 0x0C announces runs and phonetic data; the 8 run bytes and 6 phonetic bytes must be
    // skipped across the record break for "next" to be found as string 1.
    QTest::newRow("rich and phonetic parts skipped")
        << workbook(rich, {sheet(record(0x00FD, place(0, 0) + le32(0)) +
                                 record(0x00FD, place(0, 2) + le32(1)))})
        << book << QStringList{"Rich", "", "next"};
    QTest::newRow("one shared string in two cells")
        << workbook(split, {sheet(record(0x00FD, place(0, 0) + le32(0)) +
                                  record(0x00FD, place(0, 2) + le32(0)))})
        << book << QStringList{"abcdéf", "", "abcdéf"};
    // Index 1 is beyond a table that has one string.
    QTest::newRow("shared string past the table")
        << workbook(split, {sheet(record(0x00FD, place(0, 0) + le32(1)))}) << book
        << QStringList{kDamaged};
    QTest::newRow("lone surrogates, a pair")
        << workbook({}, {sheet(label(0, QString(QChar(0xD800)) + 'A') +
                               label(1, QString(QChar(0xDC00))) + label(2, u"😀"_qs))})
        << book << QStringList{u"\uFFFDA"_qs, u"\uFFFD"_qs, u"😀"_qs};

    // 5 as an integer, 325 / 100, and 1.5 as the top of a double.
    const QByteArray mulRk =
        record(0x00BD, le16(0) + le16(0) + le16(0) + le32(5 << 2 | 2) + le16(0) +
                           le32(325 << 2 | 3) + le16(0) + le32(0x3FF80000) + le16(2));
    // The record ends with last column 2, matching the three values given from column 0.
    QTest::newRow("MULRK") << workbook({}, {sheet(mulRk)}) << book
                           << QStringList{"5", "3.25", "1.5"};
    // Changing the last column to 3 claims a fourth value that is not there, which is treated as
    // damage.
    QTest::newRow("MULRK last column wrong")
        << workbook({}, {sheet(mulRk.chopped(2) + le16(3))}) << book << QStringList{kDamaged};
    QTest::newRow("RK negative integer")
        << workbook({}, {sheet(record(0x027E, place(0, 0) + le32(quint32(-7) << 2 | 2)))}) << book
        << QStringList{"-7", "", ""};
    QTest::newRow("BLANK empties a place given before")
        << workbook({}, {sheet(numberCell(0, 1) + numberCell(1, 2) + record(0x0201, place(0, 0)) +
                               record(0x00BE, place(0, 1) + le16(0) + le16(2)))})
        << book << QStringList{"", "", ""};
    QTest::newRow("formula number, boolean, error")
        << workbook({}, {sheet(formula(0, f64(2.5)) + formula(1, result(1, 1)) +
                               formula(2, result(2, 0x07)))})
        << book << QStringList{"2.5", "True", "#DIV/0!"};
    // The text after a shared formula record, carried on in a CONTINUE.
    QTest::newRow("formula text in STRING and CONTINUE, an empty text")
        << workbook({}, {sheet(formula(0, result(0)) + record(0x04BC, QByteArray(8, 0)) +
                               record(0x0207, le16(5) + '\0' + "ab") +
                               record(0x003C, QByteArray("\x01") + le16(u'č') + "d\0e\0"_qba) +
                               formula(1, result(3)) + formula(2, result(1, 0)))})
        << book << QStringList{"abčde", "", "False"};
    QTest::newRow("any flag byte but 0 is true")
        << workbook({}, {sheet(formula(0, result(1, 0xF7)) +
                               record(0x0205, place(0, 1) + "\x02\x00"_qba))})
        << book << QStringList{"True", "True", ""};
    QTest::newRow("unknown error code")
        << workbook({}, {sheet(record(0x0205, place(0, 0) + "\x05\x01"_qba))}) << book
        << QStringList{kDamaged};
    // A text result followed by any record other than its STRING is damage.
    QTest::newRow("formula text without its STRING")
        << workbook({}, {sheet(formula(0, result(0)) + numberCell(1, 1))}) << book
        << QStringList{kDamaged};
    QTest::newRow("chart inside the sheet not read")
        << workbook({}, {sheet(bof(0x0600, 0x0020) + numberCell(0, 9) + eof() + numberCell(1, 1))})
        << book << QStringList{"", "1", ""};
    // XF 1 shows format 164, spelled out as a date; XF 2 the built-in 14.
    const QByteArray formats =
        record(0x041E, le16(164) + unicode("yyyy/mm/dd", false)) + xf(0) + xf(164) + xf(14);
    // XF 0 has format 0, so the middle cell shows its plain serial.
    QTest::newRow("number formats through XF and FORMAT")
        << workbook(formats, {sheet(numberCell(0, 42069, 1) + numberCell(1, 42069, 0) +
                                    numberCell(2, 73110, 2))})
        << book << QStringList{"2015/03/06", "42069", "2100/03/01"};
    QTest::newRow("XF past the table: general")
        << workbook(formats, {sheet(numberCell(0, 42069, 9))}) << book
        << QStringList{"42069", "", ""};
    QTest::newRow("1904 date system")
        << workbook(record(0x0022, le16(1)) + formats,
                    {sheet(numberCell(0, 0, 1) + numberCell(1, 2957003, 2))})
        << book << QStringList{"1904/01/01", "9999/12/31", ""};

    // A BIFF5 label has a byte count and 8-bit bytes with no flag; the code page record in the
    // globals decides how those bytes are read.
    const QByteArray biff5Label = record(0x0204, place(0, 0) + le16(4) + "\xcf\xf0\xe8\xe2");
    QTest::newRow("BIFF5, code page 1251")
        << workbook(record(0x0042, le16(1251)), {sheet(biff5Label, 0x0500)}, 0x0500)
        << QStringLiteral("Book") << QStringList{"Прив", "", ""};
    QTest::newRow("BIFF5 without a code page: Windows Latin")
        << workbook(
               {}, {sheet(biff5Label + record(0x0204, place(0, 1) + le16(2) + "\x80\x81"), 0x0500)},
               0x0500)
        << QStringLiteral("Book") << QStringList{"Ïðèâ", u"€\uFFFD"_qs, ""};
    QTest::newRow("BIFF5 formula text")
        << workbook({}, {sheet(formula(0, result(0)) + record(0x0207, le16(2) + "\xe9t"), 0x0500)},
                    0x0500)
        << QStringLiteral("Book") << QStringList{"ét", "", ""};

    const QString older = QStringLiteral("it is an older Excel format: save it as .xlsx");
    // A BOF record of another type in a compound file is reported as an older format, not as
    // damage.
    QTest::newRow("BIFF4 in a compound file")
        << record(0x0409, le16(0) + le16(0x0100)) + eof() << book << QStringList{older};
    QTest::newRow("BOF of another version")
        << workbook({}, {a1}, 0x0400) << book << QStringList{older};
    QTest::newRow("BIFF3, a bare file")
        << record(0x0209, le16(0) + le16(0x0010)) + eof() << QString() << QStringList{older};
    QTest::newRow("FILEPASS") << workbook(record(0x002F, QByteArray(6, 0)), {a1}) << book
                              << QStringList{"it is protected by a password"};
    QTest::newRow("no workbook stream")
        << workbook({}, {a1}) << QStringLiteral("Works") << QStringList{"it is not a workbook"};
    QTest::newRow("no BOF first") << eof() + workbook({}, {a1}) << book << QStringList{kDamaged};
    // Cutting the sheet off leaves its BOUNDSHEET offset pointing at the end of the stream.
    QTest::newRow("sheet offset past the stream")
        << workbook({}, {a1}).left(workbook({}, {a1}).size() - a1.size()) << book
        << QStringList{kDamaged};
    QTest::newRow("sheet without its EOF")
        << workbook({}, {sheet(label(0, "x")).chopped(4)}) << book << QStringList{kDamaged};
    QTest::newRow("globals without their EOF")
        << bof(0x0600, 0x0005) << book << QStringList{kDamaged};
    QTest::newRow("record past the stream")
        << workbook({}, {sheet(label(0, "x"))}).chopped(6) << book << QStringList{kDamaged};
    QTest::newRow("DIMENSIONS of the wrong size")
        << workbook({}, {sheet(record(0x0200, QByteArray(10, 0)) + label(0, "x"))}) << book
        << QStringList{kDamaged};
}

void tst_xlsreader::handMadeWorkbooks() {
    QFETCH(QByteArray, stream);
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    const QString path = m_dir.filePath(QStringLiteral("hand-made.xls"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file name is fixed, so each row overwrites the previous row's file.
    file.write(name.isEmpty() ? stream : CompoundBuilder().stream(name, stream).build());
    file.close();
    // A default-built reader, unlike readerEnds, which points it at a fake script.
    const XlsReader reader;
    QCOMPARE(firstRow([&] { return reader.read(path, 2, 3); }), expected);
}

// Whole-day serials from the first day after the missing 29 February 1900 to
// 9999-12-31, every 1723rd, in both date systems, against the systems' own
// definitions: the 1900 system counts from 1899-12-30 from serial 61 on, the
// 1904 system from 1904-01-01.
void tst_xlsreader::serialSweep_data() {
    QTest::addColumn<bool>("from1904");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QDate>("epoch");
    QTest::newRow("1900") << false << 61 << 2958465 << QDate(1899, 12, 30);
    QTest::newRow("1904") << true << 0 << 2957003 << QDate(1904, 1, 1);
}

void tst_xlsreader::serialSweep() {
    using namespace Biff;
    QFETCH(bool, from1904);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QDate, epoch);
    QList<int> serials;
    // Steps of 1723 from the first serial, then the last one added. For 1900 that is 61 + 1723k
    // for k from 0 to 1717, plus 2958465: 1719 rows, within a quint16 row index.
    for (int serial = first; serial < last; serial += 1723)
        serials << serial;
    serials << last;
    QByteArray cells;
    for (int row = 0; row < serials.size(); ++row)
        cells += record(0x0203, place(quint16(row), 0, 1) + f64(serials[row]));
    // le16(from1904) writes 1 or 0, selecting the date system for the whole workbook.
    const QByteArray globals = record(0x0022, le16(from1904)) + xf(0) + xf(14);
    const QString path = m_dir.filePath(QStringLiteral("sweep.xls"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(CompoundBuilder()
                   .stream(QStringLiteral("Workbook"), workbook(globals, {sheet(cells)}))
                   .build());
    file.close();
    // The sheet is sized to exactly one column and as many rows as serials, so every cell written
    // lies inside it.
    const SheetCells read = XlsReader().read(path, int(serials.size()), 1);
    QStringList wrong;
    for (int row = 0; row < serials.size(); ++row) {
        // The expected date comes from QDate rather than from the reader: in the 1900 row,
        // 1899-12-30 plus 61 days is 1900-03-01.
        const QString expected = epoch.addDays(serials[row]).toString(QStringLiteral("yyyy/MM/dd"));
        if (read.text(row, 0) != expected)
            wrong << QStringLiteral("%1: %2 for %3")
                         .arg(serials[row])
                         .arg(read.text(row, 0), expected);
    }
    // Every mismatch is collected, but only the first five are printed, to keep the failure
    // message short.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 5).join(QStringLiteral("; "))));
}

QTEST_GUILESS_MAIN(tst_xlsreader)
#include "tst_xlsreader.moc"
