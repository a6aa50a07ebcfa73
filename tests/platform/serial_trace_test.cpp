// The serial trace of a real port on a pseudo-terminal: what crossed the line, in order, and a
// trace that cannot be written.
#include "platform/serial_trace.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <sstream>
#include <vector>

#include "platform/pseudo_terminal.h"
#include "platform/serial_port.h"
#include "platform/version.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

// The trace's lines without their time stamps; the stamps must never go back.
std::vector<std::string> Events(const std::string& text) {
    std::vector<std::string> events;
    std::istringstream in(text);
    std::string line;
    unsigned last = 0;
    // Skips blank lines and '#' header lines. The rest start with a millisecond stamp that is
    // checked against the previous one.
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        unsigned ms = 0;
        fields >> ms;
        // The first event is compared against 0, and each later one against the event before it.
        EXPECT_GE(ms, last) << line;
        last = ms;
        std::string rest;
        // std::ws skips the blanks between the stamp and the event text.
        std::getline(fields >> std::ws, rest);
        events.push_back(rest);
    }
    return events;
}

TEST(SerialTrace, RecordsEveryByteWithTheSpeedInForceAndThePortEvents) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Open()) << pty.LastError();
    test::TempDir dir;
    SerialTrace trace;
    ASSERT_TRUE(trace.Start(dir.File("line.trace"), "test"));
    SerialPort port;
    // The trace is attached before Open so that the open event is recorded too.
    port.SetTrace(&trace);
    ASSERT_TRUE(port.Open(pty.SlavePath())) << port.LastError();
    ASSERT_TRUE(port.Configure({}));
    const std::uint8_t request[] = {0xFE, 0xFE, 0xEE, 0xEF, 0xE0, 0x24, 0x57, 0x00, 0x00, 0xFD};
    ASSERT_EQ(port.Write(request, sizeof request, 100), int(sizeof request));
    std::vector<std::uint8_t> answer(40);
    for (std::size_t i = 0; i < answer.size(); ++i) answer[i] = static_cast<std::uint8_t>(i);
    // The far end sends the 40 bytes 0..39.
    ASSERT_EQ(::write(pty.Master(), answer.data(), answer.size()), ssize_t(answer.size()));
    std::vector<std::uint8_t> got;
    // The bytes may come over several reads. The loop tries up to 1000 times, sleeping 1 ms after
    // each empty read.
    for (int i = 0; i < 1000 && got.size() < answer.size(); ++i) {
        std::uint8_t buf[64];
        int n = port.Read(buf, sizeof buf);
        if (n > 0) got.insert(got.end(), buf, buf + n);
        if (n <= 0) ::usleep(1000);
    }
    ASSERT_EQ(got, answer);
    SerialConfig fast;
    fast.baud = 38400;
    // Changing the speed writes a new speed line. Bytes sent afterwards carry 38400 in their TX
    // lines.
    ASSERT_TRUE(port.Configure(fast));
    ASSERT_EQ(port.Write(request, 1, 100), 1);
    port.Close();
    // Finish reports whether every write to the file succeeded; Problem holds the reason when one
    // did not.
    ASSERT_TRUE(trace.Finish()) << trace.Problem();

    const std::string text = test::ReadFile(dir.File("line.trace"));
    // The program names itself and its version, so a support question knows what made the trace.
    EXPECT_EQ(text.rfind("# KLR52M serial trace 1\n# program test " KLR_VERSION "\n", 0), 0u) << text;
    std::vector<std::string> events = Events(text);
    // Received bytes may arrive in several reads; join them to compare.
    std::string received;
    std::vector<std::string> rest;
    for (const std::string& e : events) {
        // "RX 9600 " is 8 characters long, so substr(8) keeps only the hex bytes.
        if (e.rfind("RX 9600 ", 0) == 0) {
            received += (received.empty() ? "" : " ") + e.substr(8);
        } else {
            rest.push_back(e);
        }
    }
    // Every event apart from the received bytes, in the order it happened.
    const std::vector<std::string> expected = {
        "open " + pty.SlavePath(), "speed 9600 8N1", "TX 9600 FE FE EE EF E0 24 57 00 00 FD",
        "speed 38400 8N1",         "TX 38400 FE",    "close",
    };
    EXPECT_EQ(rest, expected);
    std::string answerHex;
    for (std::uint8_t b : answer) {
        char hex[4];
        // %02X gives two upper-case digits, for example 10 becomes "0A". The 4-byte buffer leaves
        // room for the terminator.
        std::snprintf(hex, sizeof hex, "%02X", b);
        answerHex += (answerHex.empty() ? "" : " ") + std::string(hex);
    }
    EXPECT_EQ(received, answerHex);
}

// Start fails with the path followed by the system error text. A trace that never started stays
// inactive, and Sent on it does nothing.
TEST(SerialTrace, AFileThatCannotBeWrittenSaysSoAndNeverStopsThePort) {
    test::TempDir dir;
    SerialTrace missingFolder;
    EXPECT_FALSE(missingFolder.Start(dir.File("no/such/folder/t.trace"), "test"));
    EXPECT_EQ(missingFolder.Problem(), dir.File("no/such/folder/t.trace") + ": No such file or directory");
    EXPECT_FALSE(missingFolder.Active());
    missingFolder.Sent(reinterpret_cast<const std::uint8_t*>("x"), 1);  // quietly nothing

    SerialTrace full;
    // /dev/full opens without trouble but every write to it fails with "No space left on device".
    // Sent reports nothing itself; the failure surfaces in Finish's result and in Problem.
    ASSERT_TRUE(full.Start("/dev/full", "test"));
    std::vector<std::uint8_t> bytes(9000, 0x55);
    full.Sent(bytes.data(), int(bytes.size()));
    EXPECT_FALSE(full.Finish());
    EXPECT_EQ(full.Problem(), "/dev/full: No space left on device");
}

}  // namespace
}  // namespace klr
