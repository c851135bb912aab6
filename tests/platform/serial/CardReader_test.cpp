/*
 * Tests the card reader's path from raw serial bytes to the cardRead signal, first over a fake
 * device and then over a real pseudo-terminal. Bytes arrive in chunks, the reader collects them
 * and restarts its wait, and a number is handed over only once its single-shot timer has fired.
 * The tests therefore attach a signal spy before sending and let the event loop run before they
 * look at the result. Settings, port lookup and the messages for ports that fail to open are
 * checked as well.
 */
#include "platform/serial/CardReader.h"
#include "tests/support/FakeSerialDevice.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

using namespace insa;

namespace {

// Gives each test a reader already open on a fake device. The reader owns the device; the fixture
// keeps a plain pointer to feed it bytes and inspect it, which is valid only while the reader
// holds that device.
class CardReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto device = std::make_unique<test::FakeSerialDevice>();
        // Taken before the move, which leaves the unique_ptr empty.
        fake = device.get();
        reader.setDevice(std::move(device));
        reader.setMaxLength(10);
        reader.setPortName(QStringLiteral("/dev/ttyUSB0"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // closed port.
        ASSERT_TRUE(reader.open());
    }

    // The numbers handed over once the reader has been quiet (its single-shot timer has fired).
    QStringList readings(QSignalSpy &spy)
    {
        // qWait runs the event loop, without which the timer could not fire. The loop ends as soon
        // as the timer stops, or after 500 rounds of 10 ms.
        for (int waited = 0; reader.timer()->isActive() && waited < 5000; waited += 10)
            QTest::qWait(10);
        // Tells a real silence from a wait that merely ran out.
        EXPECT_FALSE(reader.timer()->isActive());
        QStringList out;
        for (const QList<QVariant> &args : spy)
            out << args.at(0).toString();
        return out;
    }

    serial::CardReader reader;
    test::FakeSerialDevice *fake = nullptr;
};

TEST_F(CardReaderTest, OpensWithTheReaderSettings)
{
    EXPECT_EQ(fake->opened.portName, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(fake->opened.baudRate, 19200);
    EXPECT_EQ(fake->opened.dataBits, 8);
    EXPECT_EQ(fake->opened.parity, serial::PortSettings::Parity::None);
    EXPECT_EQ(fake->opened.stopBits, 1);
    EXPECT_FALSE(fake->opened.dtr);
    EXPECT_FALSE(fake->opened.rts);
    // Opening again keeps the port as it is.
    EXPECT_TRUE(reader.open());
    // The second open() succeeded without reaching the device, so the count stays at one.
    EXPECT_EQ(fake->opens, 1);
}

TEST_F(CardReaderTest, Framing)
{
    const struct
    {
        const char *what;
        QList<QByteArray> chunks;
        // Everything handed over in the case, in order. Two numbers sent in a row expect one
        // entry, so a reading of the earlier number would fail the case as well.
        QStringList expected;
    } cases[] = {
        { "16 characters and CR LF give the first 10", { "E0040150A1B2C3D4\r\n" }, { "E0040150A1" } },
        { "a lone CR LF gives nothing", { "\r\n" }, {} },
        { "a number split over two chunks arrives whole", { "E00401", "50A1\r\n" }, { "E0040150A1" } },
        { "two numbers in a row give the later", { "1111111111\r\n", "2222222222\r\n" }, { "2222222222" } },
        { "a number without line end arrives after the pause", { "ABCDEF" }, { "ABCDEF" } },
        { "a line end alone completes the number", { "ABC\r" }, { "ABC" } },
        { "a number between STX and ETX arrives",
            { "\x02"
              "1234\x03\r\n" },
            { "1234" } },
        { "a control character inside the number drops it whole",
            { "\x02"
              "12\x03"
              "34\r\n",
                "56\x00"
                "78\r\n",
                "9\x1b[2J9\r\n" },
            {} },
        { "a number with bytes outside ASCII is dropped whole",
            { "ABC\xff\xfe"
              "12\r\n" },
            {} },
        { "a garbled later number is not replaced by the earlier one",
            { "1111\r\n",
                "22\x80"
                "22\r\n" },
            {} },
        { "a garbled number without line end is dropped at the pause",
            { "9\xe9"
              "9" },
            {} },
        { "DEL drops the number",
            { "12\x7f"
              "34\r\n" },
            {} },
    };
    // All cases share one reader. Waiting for quiet at the end of each keeps its bytes from
    // running into the next case.
    for (const auto &c : cases) {
        // A new spy for each case counts only that case's signals, and it must exist before the
        // first chunk is sent.
        QSignalSpy spy(&reader, &serial::CardReader::cardRead);
        for (const QByteArray &chunk : c.chunks)
            fake->send(chunk);
        EXPECT_EQ(readings(spy), c.expected) << c.what;
    }
}

TEST_F(CardReaderTest, NothingBeforeThePause)
{
    QSignalSpy spy(&reader, &serial::CardReader::cardRead);
    fake->send("1234567890\r\n");
    // Ten characters and a line end are already a whole number, yet sending them emits nothing by
    // itself; the running timer shows that the number is being held.
    EXPECT_TRUE(spy.isEmpty());
    EXPECT_TRUE(reader.timer()->isActive());
    EXPECT_EQ(readings(spy), QStringList { QStringLiteral("1234567890") });
}

TEST_F(CardReaderTest, PortThatCannotBeOpened)
{
    // Needed because open() on an open port returns true and keeps the old port, so the new name
    // would never be tried.
    reader.close();
    fake->missing << QStringLiteral("/dev/ttyS9");
    reader.setPortName(QStringLiteral("/dev/ttyS9"));
    EXPECT_FALSE(reader.open());
    EXPECT_EQ(
        reader.statusMessage(), QStringLiteral("카드리더를 열 수 없습니다: /dev/ttyS9 (No such file or directory)"));
    // With no port name the message has its own reason, and two blanks remain where the name would
    // stand.
    reader.setPortName(QString());
    EXPECT_FALSE(reader.open());
    EXPECT_EQ(reader.statusMessage(), QStringLiteral("카드리더를 열 수 없습니다:  (포트가 설정되지 않았습니다)"));
}

TEST(CardReaderIni, PortFromTheSettings)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("insa.ini"));
    // The file does not exist yet, which gives an empty port just as the absent section does at
    // the end.
    EXPECT_EQ(serial::CardReader::portFromIni(path, QStringLiteral("CardReader")), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[CardReader]\nPort=/dev/ttyUSB1\n");
    file.close();
    EXPECT_EQ(serial::CardReader::portFromIni(path, QStringLiteral("CardReader")), QStringLiteral("/dev/ttyUSB1"));
    EXPECT_EQ(serial::CardReader::portFromIni(path, QStringLiteral("Canteen")), QString());
}

// The real port: the test opens a pseudo-terminal pair, the reader the terminal side, and the
// test writes the reader's text into the other side. A missing device is reported.
TEST(CardReaderPort, ThroughAPseudoTerminal)
{
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    // Access has to be granted and the pair unlocked before the terminal side can be opened.
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // ptsname returns a buffer that later calls may overwrite; the QString holds its own copy.
    const QString slave = QString::fromLocal8Bit(ptsname(master));

    serial::CardReader reader;
    reader.setMaxLength(10);
    reader.setPortName(slave);
    ASSERT_TRUE(reader.open()) << reader.statusMessage().toStdString();
    QSignalSpy spy(&reader, &serial::CardReader::cardRead);
    const char text[] = "E0040150A1B2C3D4\r\n";
    // The terminating NUL is left out: 16 characters plus CR and LF make 18 bytes.
    ASSERT_EQ(write(master, text, sizeof text - 1), ssize_t(sizeof text - 1));
    // Runs the event loop until the signal comes or two seconds pass; the reader needs it both to
    // receive the bytes and to end its pause.
    EXPECT_TRUE(spy.wait(2000));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("E0040150A1"));
    // The terminal side is released first, since closing the master hangs it up.
    reader.close();
    close(master);

    reader.setPortName(QStringLiteral("/dev/insa-no-such-port"));
    EXPECT_FALSE(reader.open());
    // Compares only up to the opening bracket, as the reason that follows is the system's own
    // text.
    EXPECT_TRUE(
        reader.statusMessage().startsWith(QStringLiteral("카드리더를 열 수 없습니다: /dev/insa-no-such-port (")))
        << reader.statusMessage().toStdString();
}

} // namespace
