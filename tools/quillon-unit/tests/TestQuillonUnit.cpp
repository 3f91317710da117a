/*
 * Tests the executable end to end. Each test starts it with a link in a temporary directory,
 * checks its PORT line, opens the link in raw mode and sends frames built by frame or written out
 * in hex. exchange collects answer bytes until a byte count is reached or the line stays quiet for
 * the timeout. command writes console lines to the process's stdin and reads the reply until an OK
 * line. init and cleanup start and stop a fresh process for every test function and data row, so
 * counters and fault settings start fresh each time.
 */
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {
constexpr int AnswerTimeoutMs = 1000;
constexpr int SilenceMs = 200;
// A full read answer: one start byte, one command byte, four address bytes, two length bytes, 256
// payload bytes and one checksum byte, 1+1+4+2+256+1 = 265.
constexpr int ReadAnswerSize = 265;
const QByteArray DeleteRequest = QByteArray::fromHex("238500000000000085");
const QByteArray DeleteAnswer = QByteArray::fromHex("23850000000000010185");

// Lays out 0x23, the command, the address big-endian, the payload length as two big-endian bytes
// and the payload. It then appends the XOR of every byte after the 0x23.
QByteArray frame(quint8 command, quint32 address, const QByteArray& payload = {}) {
    QByteArray bytes;
    bytes.append(char(0x23)).append(char(command));
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char(address >> shift));
    bytes.append(char(payload.size() >> 8)).append(char(payload.size())).append(payload);
    char sum = 0;
    for (int i = 1; i < bytes.size(); ++i)
        sum ^= bytes[i];
    return bytes.append(sum);
}

// Recomputes the XOR over everything between the first and last byte. An empty answer fails
// through the isEmpty check before back() is touched.
bool checksumHolds(const QByteArray& answer) {
    char sum = 0;
    for (int i = 1; i < answer.size() - 1; ++i)
        sum ^= answer[i];
    return !answer.isEmpty() && sum == answer.back();
}
} // namespace

// Drives the real executable over its pseudo-terminal and its console.
class TestQuillonUnit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answersRequests_data();
    void answersRequests();
    void dropsBrokenRequests_data();
    void dropsBrokenRequests();
    void faultSpoilsOneAnswer_data();
    void faultSpoilsOneAnswer();
    void faultWaitsOutSkippedAnswers();
    void lateAnswerGoesJustAheadOfTheNext();
    void memorySurvivesRestart();

private:
    void start(const QStringList& arguments);
    void stop();
    QByteArray command(const QByteArray& line);
    QByteArray exchange(const QByteArray& request, int size, int timeoutMs);

    QTemporaryDir m_dir;
    QProcess m_unit;
    int m_line = -1;
};

void TestQuillonUnit::init() {
    start({"--sample"});
}

void TestQuillonUnit::cleanup() {
    stop();
}

// The unit prints the link path before serving, so waiting for its first output means the link
// exists when it is opened.
void TestQuillonUnit::start(const QStringList& arguments) {
    const QString link = m_dir.filePath("unit");
    m_unit.start(QUILLON_UNIT_PATH, QStringList{"--link", link} + arguments);
    QVERIFY(m_unit.waitForReadyRead(AnswerTimeoutMs));
    QCOMPARE(m_unit.readLine(), QByteArray("PORT " + link.toUtf8() + "\n"));
    // O_NOCTTY keeps the test process from taking the terminal as its controlling terminal.
    m_line = ::open(link.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    QVERIFY(m_line >= 0);
    // Raw mode stops the line discipline from echoing or translating bytes, which would corrupt
    // the binary frames.
    termios settings{};
    ::tcgetattr(m_line, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(m_line, TCSANOW, &settings);
}

// terminate sends SIGTERM, which the unit notices in its wait loop before it cleans up and exits.
void TestQuillonUnit::stop() {
    if (m_line >= 0)
        ::close(m_line);
    m_line = -1;
    if (m_unit.state() != QProcess::NotRunning) {
        m_unit.terminate();
        m_unit.waitForFinished();
    }
}

// Reads until the reply ends with "OK\n". If no output arrives within the timeout, it returns
// whatever it has.
QByteArray TestQuillonUnit::command(const QByteArray& line) {
    m_unit.write(line + "\n");
    QByteArray reply;
    while (!reply.endsWith("OK\n") && m_unit.waitForReadyRead(AnswerTimeoutMs))
        reply += m_unit.readAll();
    return reply;
}

QByteArray TestQuillonUnit::exchange(const QByteArray& request, int size, int timeoutMs) {
    QByteArray answer;
    if (::write(m_line, request.constData(), size_t(request.size())) != request.size())
        return answer;
    pollfd watch{m_line, POLLIN, 0};
    // The timeout applies to each wait for more data, not to the whole exchange. A size of 1 with
    // SilenceMs therefore checks that nothing at all comes back.
    while (answer.size() < size && ::poll(&watch, 1, timeoutMs) > 0) {
        char buffer[512];
        const ssize_t count = ::read(m_line, buffer, sizeof buffer);
        answer.append(buffer, int(count));
    }
    return answer;
}

void TestQuillonUnit::answersRequests_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("size");
    const QByteArray zeros(256, '\0');
    QTest::newRow("settings page 1") << QByteArray::fromHex("238300000000000083")
                                     << QByteArray::fromHex("2383000000000100373039352b") << 265;
    QTest::newRow("number list page 375") << QByteArray::fromHex("238300018600000004")
                                          << QByteArray::fromHex("23830001860001002b38") << 265;
    QTest::newRow("history page 500") << QByteArray::fromHex("23830004F300000074")
                                      << QByteArray::fromHex("23830004f30001000f000000") << 265;
    // A read at this address still gets a full 256-byte answer, expected to be all 0xFF.
    QTest::newRow("past the image")
        << frame(0x83, 0x4F400) << frame(0x83, 0x4F400, QByteArray(256, '\xFF')) << 265;
    // 10 bytes is the 8-byte header, a one-byte payload and the checksum.
    QTest::newRow("write") << frame(0x82, 0x1000, zeros)
                           << QByteArray::fromHex("23820000100000010192") << 10;
    QTest::newRow("delete history") << DeleteRequest << DeleteAnswer << 10;
    QTest::newRow("clock") << QByteArray::fromHex("2303000000000006DF061E0C2238D4")
                           << QByteArray::fromHex("23030000000000010103") << 10;
    QTest::newRow("checking mode") << QByteArray::fromHex("230400000000000004")
                                   << QByteArray::fromHex("23040000000000010104") << 10;
}

void TestQuillonUnit::answersRequests() {
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, expected);
    QFETCH(int, size);
    const QByteArray answer = exchange(request, size, AnswerTimeoutMs);
    QCOMPARE(answer.size(), size);
    QVERIFY(answer.startsWith(expected));
    QVERIFY(checksumHolds(answer));
}

void TestQuillonUnit::dropsBrokenRequests_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("bad checksum") << QByteArray::fromHex("238300000000000084");
    QTest::newRow("length over 256") << QByteArray::fromHex("2383000000000101");
    QTest::newRow("unknown command") << frame(0x10, 0);
    QTest::newRow("short write") << frame(0x82, 0x1000, "x");
}

void TestQuillonUnit::dropsBrokenRequests() {
    QFETCH(QByteArray, request);
    // The broken frame must draw no answer. The next well-formed frame must still be answered,
    // which shows the parser resynchronised. The stats then count it as the one request and the
    // broken frame as the one bad frame.
    QVERIFY(exchange(request, 1, SilenceMs).isEmpty());
    QCOMPARE(exchange(frame(0x04, 0), 10, AnswerTimeoutMs).size(), 10);
    QVERIFY(command("stats").startsWith("STATS requests=1 reads=0 writes=0 deletes=0 bad=1\n"));
}

void TestQuillonUnit::faultSpoilsOneAnswer_data() {
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QByteArray>("spoilt");
    QTest::newRow("silent") << QByteArray("silent") << QByteArray();
    QTest::newRow("checksum") << QByteArray("checksum")
                              << QByteArray::fromHex("2385000000000001017A");
    QTest::newRow("refuse") << QByteArray("refuse") << QByteArray::fromHex("23850000000000010084");
    QTest::newRow("garbage") << QByteArray("garbage")
                             << QByteArray::fromHex("0055AA0D0A") + DeleteAnswer;
    QTest::newRow("chunks") << QByteArray("chunks") << DeleteAnswer;
    QTest::newRow("short") << QByteArray("short") << DeleteAnswer.left(5);
}

void TestQuillonUnit::faultSpoilsOneAnswer() {
    QFETCH(QByteArray, fault);
    QFETCH(QByteArray, spoilt);
    QCOMPARE(command("fault " + fault), QByteArray("OK\n"));
    // An expected empty answer needs only the short wait. Asking for at least one byte makes
    // exchange actually wait for something.
    const int timeout = spoilt.isEmpty() ? SilenceMs : AnswerTimeoutMs;
    QCOMPARE(exchange(DeleteRequest, qMax(1, int(spoilt.size())), timeout), spoilt);
    // The following request is answered normally, so each fault spoils exactly one answer.
    QCOMPARE(exchange(DeleteRequest, DeleteAnswer.size(), AnswerTimeoutMs), DeleteAnswer);
}

void TestQuillonUnit::faultWaitsOutSkippedAnswers() {
    const QByteArray request = frame(0x04, 0);
    QCOMPARE(command("fault silent 2"), QByteArray("OK\n"));
    // With "silent 2", the test expects two answers to pass untouched, the third to be swallowed
    // and the fourth to be normal again.
    QCOMPARE(exchange(request, 10, AnswerTimeoutMs).size(), 10);
    QCOMPARE(exchange(request, 10, AnswerTimeoutMs).size(), 10);
    QVERIFY(exchange(request, 1, SilenceMs).isEmpty());
    QCOMPARE(exchange(request, 10, AnswerTimeoutMs).size(), 10);
}

void TestQuillonUnit::lateAnswerGoesJustAheadOfTheNext() {
    const QByteArray enter = QByteArray::fromHex("23040000000000010104");
    QCOMPARE(command("fault late"), QByteArray("OK\n"));
    // The late answer is held back, so nothing arrives for the delete request itself.
    QVERIFY(exchange(DeleteRequest, 1, SilenceMs).isEmpty());
    // Both answers arrive in one read of 20 bytes, the held delete answer first.
    QCOMPARE(exchange(frame(0x04, 0), 20, AnswerTimeoutMs), DeleteAnswer + enter);
    // Only the new answer comes now, showing that the held answer was sent once and then dropped.
    QCOMPARE(exchange(frame(0x04, 0), 20, SilenceMs), enter);
}

void TestQuillonUnit::memorySurvivesRestart() {
    const QString image = m_dir.filePath("image.bin");
    // Restarts without --sample so that nothing but the write below changes the image.
    stop();
    start({"--memory", image});
    QByteArray page(256, '\0');
    for (int i = 0; i < page.size(); ++i)
        page[i] = char(i);
    QCOMPARE(exchange(frame(0x82, 0x18600, page), 10, AnswerTimeoutMs).size(), 10);
    QCOMPARE(command("quit"), QByteArray("OK\n"));
    QVERIFY(m_unit.waitForFinished());
    QCOMPARE(m_unit.exitCode(), 0);
    // A quit must leave exit status 0 and remove the link.
    QVERIFY(!QFileInfo::exists(m_dir.filePath("unit")));
    QCOMPARE(QFileInfo(image).size(), 0x4F400);
    stop();
    // --sample is passed together with --memory, so these reads show that the loaded file takes
    // precedence over the sample data.
    start({"--memory", image, "--sample"});
    QCOMPARE(exchange(frame(0x83, 0x18600), ReadAnswerSize, AnswerTimeoutMs),
             frame(0x83, 0x18600, page));
    // Address 0 still reads as the first run left it, all 0xFF, rather than as sample data.
    QCOMPARE(exchange(frame(0x83, 0), ReadAnswerSize, AnswerTimeoutMs),
             frame(0x83, 0, QByteArray(256, '\xFF')));
}

QTEST_GUILESS_MAIN(TestQuillonUnit)
#include "TestQuillonUnit.moc"
