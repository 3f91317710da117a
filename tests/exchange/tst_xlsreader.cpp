#include "exchange/ExchangeError.h"
#include "exchange/XlsCellStream.h"
#include "exchange/XlsReader.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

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

private:
    QTemporaryDir m_dir;
};

namespace {

QByteArray word(quint32 value) {
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes += char(value >> (8 * i));
    return bytes;
}

// One cell record, laid out by hand: 'c', row, column, type, length, payload.
QByteArray cell(quint32 row, quint32 column, char type, const QByteArray& payload) {
    return 'c' + word(row) + word(column) + type + word(quint32(payload.size())) + payload;
}

QByteArray text(quint32 row, quint32 column, const QByteArray& utf8) {
    return cell(row, column, 's', utf8);
}

// The texts of the first row, or the error's message as the one text.
QStringList firstRow(const std::function<SheetCells()>& read) {
    try {
        const SheetCells cells = read();
        QStringList texts;
        for (int column = 0; column < cells.columns(); ++column)
            texts << cells.text(0, column);
        return texts;
    } catch (const ExchangeError& error) {
        return {error.message()};
    }
}

const QString kDamaged = QStringLiteral("it is damaged");

} // namespace

// Payloads as IEEE 754 and two's complement bytes written out by hand, texts
// as FreeXL gives them, the expected texts as the .xlsx side reads the same
// values (tst_workbookreader's fixtures).
void tst_xlsreader::cellStream_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected"); // row 0 of a 2 x 3 sheet
    const QByteArray end("e");
    const QByteArray a = text(0, 0, "A");
    QTest::newRow("integer -5") << cell(0, 0, 'i', QByteArray::fromHex("fbffffff")) + end
                                << QStringList{"-5", "", ""};
    QTest::newRow("double 3.25") << cell(0, 1, 'f', QByteArray::fromHex("0000000000000a40")) + end
                                 << QStringList{"", "3.25", ""};
    QTest::newRow("double 1234567.891")
        << cell(0, 2, 'f', QByteArray::fromHex("7593 18e4 87d6 3241")) + end
        << QStringList{"", "", "1234567.891"};
    QTest::newRow("date, datetime, time")
        << cell(0, 0, 'd', "2015-03-06") + cell(0, 1, 'm', "2015-03-06 08:05:09") +
               cell(0, 2, 't', "08:05:09") + end
        << QStringList{"2015/03/06", "2015/03/06 08:05:09", "08:05:09"};
    QTest::newRow("UTF-8 text") << text(0, 0, "\xe6\xbc\xa2\xe5\xad\x97") + end
                                << QStringList{QStringLiteral(u"漢字"), "", ""};
    QTest::newRow("no cells") << end << QStringList{"", "", ""};
    QTest::newRow("a cell on the last row")
        << a + text(1, 2, "B") + end << QStringList{"A", "", ""};
    QTest::newRow("32,767 characters")
        << text(0, 0, QByteArray(32767, 'x')) + end << QStringList{QString(32767, 'x'), "", ""};

    QTest::newRow("empty answer") << QByteArray() << QStringList{kDamaged};
    QTest::newRow("no end mark") << a << QStringList{kDamaged};
    QTest::newRow("a byte after the end") << a + end + 'e' << QStringList{kDamaged};
    QTest::newRow("unknown record") << 'x' + end << QStringList{kDamaged};
    QTest::newRow("record cut short") << a.left(10) << QStringList{kDamaged};
    QTest::newRow("payload cut short") << a.chopped(1) + end << QStringList{kDamaged};
    QTest::newRow("length past the answer")
        << 'c' + word(0) + word(0) + 's' + word(0xFFFFFFFF) + end << QStringList{kDamaged};
    QTest::newRow("length past a BIFF string")
        << text(0, 0, QByteArray(65535 * 3 + 1, 'x')) + end << QStringList{kDamaged};
    QTest::newRow("row out of range") << text(2, 0, "A") + end << QStringList{kDamaged};
    QTest::newRow("column out of range") << text(0, 3, "A") + end << QStringList{kDamaged};
    QTest::newRow("huge row") << text(0xFFFFFFFF, 0, "A") + end << QStringList{kDamaged};
    QTest::newRow("the same cell twice") << a + a + end << QStringList{kDamaged};
    QTest::newRow("cells out of order") << text(1, 0, "B") + a + end << QStringList{kDamaged};
    QTest::newRow("unknown cell type") << cell(0, 0, 'q', "A") + end << QStringList{kDamaged};
    QTest::newRow("integer of 3 bytes")
        << cell(0, 0, 'i', QByteArray::fromHex("010000")) + end << QStringList{kDamaged};
    QTest::newRow("double of 4 bytes")
        << cell(0, 0, 'f', QByteArray::fromHex("00000000")) + end << QStringList{kDamaged};
    QTest::newRow("text not UTF-8") << text(0, 0, "\xff\xfe") + end << QStringList{kDamaged};
    QTest::newRow("date not UTF-8") << cell(0, 0, 'd', "\xc3") + end << QStringList{kDamaged};
    QTest::newRow("32,768 characters") << text(0, 0, QByteArray(32768, 'x')) + end
                                       << QStringList{"a cell holds more than 32,767 characters"};
}

void tst_xlsreader::cellStream() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QCOMPARE(firstRow([&bytes] { return XlsCellStream::parse(bytes, 2, 3); }), expected);
}

// Stand-ins for the reader program: shell scripts that write a given answer and
// then end as the row says.
void tst_xlsreader::readerEnds_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("ending"); // shell commands after the answer
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("limit"); // milliseconds
    const int limit = int(std::chrono::milliseconds(XlsReader::kTimeLimit).count());
    const QByteArray oneCell = text(0, 0, "A") + 'e';
    // Opened without close-on-exec, as a library might leave a descriptor.
    const int opened = open("/dev/null", O_RDONLY);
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
        << QStringList{"it is too large (more than 64 MiB of cells)"} << 10 * limit;
    QTest::newRow("protected") << QByteArray() << "exit 3"
                               << QStringList{"it is protected by a password"} << limit;
    QTest::newRow("not a workbook")
        << QByteArray() << "exit 4" << QStringList{"it is not a workbook"} << limit;
    QTest::newRow("memory limit, no core")
        << oneCell << "[ \"$(ulimit -v)\" = 524288 ] && [ \"$(ulimit -c)\" = 0 ] || exit 1"
        << QStringList{"A", "", ""} << limit;
    QTest::newRow("no inherited descriptor")
        << oneCell << QStringLiteral("[ -e /proc/$$/fd/%1 ] && exit 1; exit 0").arg(leaked)
        << QStringList{"A", "", ""} << limit;
}

void tst_xlsreader::readerEnds() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, ending);
    QFETCH(QStringList, expected);
    QFETCH(int, limit);
    const QString answerPath = m_dir.filePath(QStringLiteral("answer"));
    QFile answerFile(answerPath);
    QVERIFY(answerFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    answerFile.write(answer);
    answerFile.close();
    const QString program =
        m_dir.filePath(QStringLiteral("reader %1").arg(QTest::currentDataTag()));
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(QStringLiteral("#!/bin/sh\ncat '%1'\n%2\n").arg(answerPath, ending).toUtf8());
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    const XlsReader reader(program, std::chrono::milliseconds(limit));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(firstRow([&reader] { return reader.read(QStringLiteral("any.xls"), 2, 3); }),
             expected);
    QVERIFY2(clock.elapsed() < limit + 5000, "the reader was not stopped at its time limit");
}

QTEST_GUILESS_MAIN(tst_xlsreader)
#include "tst_xlsreader.moc"
