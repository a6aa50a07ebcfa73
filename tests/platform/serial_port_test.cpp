// The termios serial port, exercised on pseudo-terminals.
#include "platform/serial_port.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pseudo_terminal.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

// Reads from fd until n bytes came or a second passed: the kernel moves pty bytes a little later.
std::string ReadFd(int fd, size_t n) {
    std::string got;
    while (got.size() < n) {
        pollfd p{fd, POLLIN, 0};
        // poll returns 0 on time-out and a negative value on error. Both end the loop, so the
        // result may be shorter than n.
        if (::poll(&p, 1, 1000) <= 0) break;
        char buf[4096];
        // Reading at most the missing count leaves any later bytes queued for the next check.
        ssize_t k = ::read(fd, buf, std::min(sizeof buf, n - got.size()));
        // 0 means the far end closed and a negative value is an error; either way the loop stops.
        if (k <= 0) break;
        got.append(buf, static_cast<size_t>(k));
    }
    return got;
}

// Polls the port's non-blocking Read up to 1000 times, sleeping 1 ms after each empty read. It
// gives up after about a second and returns whatever arrived, which may be fewer than n bytes.
std::string ReadPort(SerialPort& port, size_t n) {
    std::string got;
    for (int i = 0; i < 1000 && got.size() < n; ++i) {
        std::uint8_t buf[256];
        int k = port.Read(buf, sizeof buf);
        if (k > 0)
            got.append(reinterpret_cast<char*>(buf), static_cast<size_t>(k));
        else
            ::usleep(1000);
    }
    return got;
}

// Each test gets a fresh pseudo-terminal with the port opened on its slave side. The master
// descriptor acts as the far end of the cable.
class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT failing in SetUp stops the test before its body runs.
        ASSERT_TRUE(pty.Open()) << pty.LastError();
        ASSERT_TRUE(port.Open(pty.SlavePath())) << port.LastError();
    }
    PseudoTerminal pty;
    SerialPort port;
};

// The speed read back from the slave side must match each configured rate. A non-standard rate
// such as 12345 must be refused.
TEST_F(SerialPortTest, AppliesBothRadioSpeedsVisibleFromTheOtherSide) {
    SerialConfig config;
    config.baud = 38400;
    ASSERT_TRUE(port.Configure(config)) << port.LastError();  // modem lines: ENOTTY tolerated
    EXPECT_EQ(pty.SlaveBaud(), 38400u);
    config.baud = 9600;
    config.dtr = true;
    ASSERT_TRUE(port.Configure(config)) << port.LastError();
    EXPECT_EQ(pty.SlaveBaud(), 9600u);
    config.baud = 12345;
    EXPECT_FALSE(port.Configure(config));
}

TEST_F(SerialPortTest, MovesBytesBothWaysWithoutBlocking) {
    // A default SerialConfig; the trace test records it as 9600 8N1.
    ASSERT_TRUE(port.Configure({}));
    std::uint8_t buf[16];
    EXPECT_EQ(port.Read(buf, sizeof buf), 0);  // nothing there yet, and no wait

    const std::string out = "\xFE\xFE\xEE\xEF\xE0\x24\x57\x00\x00\xFD";
    EXPECT_EQ(port.Write(reinterpret_cast<const std::uint8_t*>(out.data()), int(out.size()), 100),
              int(out.size()));
    EXPECT_EQ(ReadFd(pty.Master(), out.size()), out);

    const std::string in = "\x00\x11\x13\xFD\x0D\x0A raw bytes";
    ASSERT_EQ(::write(pty.Master(), in.data(), in.size()), ssize_t(in.size()));
    // Waits up to about a second for the bytes to show up in the input queue, because the pty
    // delivers them a little after the write.
    for (int i = 0; i < 1000 && port.InQueue() < int(in.size()); ++i) ::usleep(1000);
    EXPECT_EQ(port.InQueue(), int(in.size()));
    EXPECT_EQ(port.OutQueue(), 0);
    EXPECT_EQ(ReadPort(port, in.size()), in);  // no flow control, no CR/LF translation
}

TEST_F(SerialPortTest, PurgeDropsWaitingInput) {
    ASSERT_TRUE(port.Configure({}));
    ASSERT_EQ(::write(pty.Master(), "abc", 3), 3);
    // The wait makes sure the bytes are queued before the purge. Bytes arriving after it would
    // make the final Read return data.
    for (int i = 0; i < 1000 && port.InQueue() < 3; ++i) ::usleep(1000);
    ASSERT_TRUE(port.Purge());
    EXPECT_EQ(port.InQueue(), 0);
    std::uint8_t buf[4];
    EXPECT_EQ(port.Read(buf, sizeof buf), 0);
}

// With nobody reading the master, 1 MiB is more than the pty buffer takes. Write therefore fills
// what it can, waits out its 30 ms and returns the partial count.
TEST_F(SerialPortTest, WriteGivesUpAfterItsTimeOutWhenNobodyReads) {
    ASSERT_TRUE(port.Configure({}));
    std::vector<std::uint8_t> big(1 << 20, 0x55);
    const auto start = std::chrono::steady_clock::now();
    int taken = port.Write(big.data(), int(big.size()), 30);
    const auto blocked =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, int(big.size()));
    // It waited for its time-out, and not much longer: a full line must not hold the program.
    EXPECT_GE(blocked, 29);
    EXPECT_LT(blocked, 2000);
}

// A second object on the same device is refused with "in use". Reopening an already open port
// fails but leaves it open. After Close, Read, Write and InQueue all return 0, and the other
// object can then open the device, which shows that Close released it.
TEST_F(SerialPortTest, SecondOpenAndClosedPortRefuseQuietly) {
    SerialPort other;
    EXPECT_FALSE(other.Open(pty.SlavePath()));
    EXPECT_NE(other.LastError().find("in use"), std::string::npos) << other.LastError();
    EXPECT_FALSE(port.Open(pty.SlavePath()));
    EXPECT_TRUE(port.IsOpen());
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    std::uint8_t b = 0;
    EXPECT_EQ(port.Read(&b, 1), 0);
    EXPECT_EQ(port.Write(&b, 1, 10), 0);
    EXPECT_EQ(port.InQueue(), 0);
    EXPECT_TRUE(other.Open(pty.SlavePath())) << other.LastError();
}

// Closing the master end makes the slave's read fail. That failure is reported as -1, which sets
// it apart from the 0 of "no data yet".
TEST_F(SerialPortTest, PulledCableReadsAsAFailure) {
    ASSERT_TRUE(port.Configure({}));
    ::close(pty.Master());  // the far end goes away
    std::uint8_t buf[4];
    EXPECT_EQ(port.Read(buf, sizeof buf), -1);
}

TEST(SerialPortOpen, FailuresSayWhatToDo) {
    SerialPort port;
    // A missing device's message mentions the cable. A regular file is opened but rejected as "not
    // a serial device".
    EXPECT_FALSE(port.Open("/dev/klr-no-such-port"));
    EXPECT_NE(port.LastError().find("cable"), std::string::npos) << port.LastError();
    test::TempDir dir;
    EXPECT_FALSE(port.Open(dir.Write("plain", "x")));
    EXPECT_NE(port.LastError().find("not a serial device"), std::string::npos);
    EXPECT_FALSE(port.IsOpen());
}

TEST(SerialDeviceForPort, OverrideThenEnvironmentThenDefault) {
    ::unsetenv("KLR52M_COM7");
    // By default COMn maps to /dev/ttyUSB(n-1): port 1 gives ttyUSB0, port 7 gives ttyUSB6. The
    // variable is unset first so that a value from the caller's environment cannot change the
    // result.
    EXPECT_EQ(SerialDeviceForPort(1), "/dev/ttyUSB0");
    EXPECT_EQ(SerialDeviceForPort(7), "/dev/ttyUSB6");
    ::setenv("KLR52M_COM7", "/dev/pts/9", 1);
    // The environment variable overrides only its own port number; port 6 keeps the default.
    EXPECT_EQ(SerialDeviceForPort(7), "/dev/pts/9");
    EXPECT_EQ(SerialDeviceForPort(6), "/dev/ttyUSB5");
    auto settings = [](int n) { return n == 7 ? std::string("/dev/ttyS0") : std::string(); };
    // A non-empty answer from the settings callback wins even though KLR52M_COM7 is still set. An
    // empty answer falls through, here to the default for port 6.
    EXPECT_EQ(SerialDeviceForPort(7, settings), "/dev/ttyS0");
    EXPECT_EQ(SerialDeviceForPort(6, settings), "/dev/ttyUSB5");
    ::unsetenv("KLR52M_COM7");
}

}  // namespace
}  // namespace klr
