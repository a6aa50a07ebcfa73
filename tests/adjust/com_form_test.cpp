// The adjust utility's port before a close or a speed change: a bounded wait for the bytes still
// queued, as the cloning link has, seen through a stand-in that reports what is queued.
#include "adjust/com_form.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/pseudo_terminal.h"
#include "platform/serial_drain.h"

namespace klr::test {
namespace {

constexpr int kPort = 5;

// The real port on a pseudo-terminal, reporting as queued what the test says.
class QueuedPort : public SerialPort {
public:
    explicit QueuedPort(const int& queued) : queued_(queued) {}
    int OutQueue() const override { return queued_; }

private:
    const int& queued_;
};

TEST(AdjustPortDrain, CloseAndSpeedChangeWaitBoundedForQueuedBytes) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Open()) << pty.LastError();
    setenv(("KLR52M_COM" + std::to_string(kPort)).c_str(), pty.SlavePath().c_str(), 1);
    enum class Then { Close, SpeedChange };
    struct Case {
        const char* name;
        bool high;  // 38400 baud when the bytes go out, else 9600
        bool send;
        int queued;      // bytes the driver reports after the write
        int drainPerMs;  // how fast they leave
        Then then;
        int waitedMs;
    } cases[] = {
        {"nothing sent: no wait", false, false, 0, 0, Then::Close, 0},
        {"driver empty: three characters at 9600 baud", false, true, 0, 0, Then::Close, 4},
        {"driver empty: three characters at 38400 baud", true, true, 0, 0, Then::Close, 1},
        {"50 bytes draining 10 a millisecond", false, true, 50, 10, Then::Close, 5 + 4},
        {"a driver that never drains", false, true, 1000, 0, Then::Close, kDrainLimitMs},
        {"speed change: nothing sent", false, false, 0, 0, Then::SpeedChange, 0},
        {"speed change to 38400 waits at 9600", false, true, 0, 0, Then::SpeedChange, 4},
        {"speed change to 9600 waits at 38400", true, true, 20, 5, Then::SpeedChange, 4 + 1},
        {"speed change: a driver that never drains", false, true, 1000, 0, Then::SpeedChange, kDrainLimitMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int queued = 0;
        frmCom com(std::make_unique<QueuedPort>(queued));
        int waited = 0;
        com.SetSleep([&](int ms) {
            waited += ms;
            queued = std::max(0, queued - c.drainPerMs * ms);
        });
        com.PortNo = kPort;
        com.comOpen(true);
        ASSERT_TRUE(com.IsOpen()) << com.OpenProblem();
        if (c.high) com.HighSpeedBRatioSet();
        ASSERT_EQ(waited, 0) << "nothing was sent before";
        if (c.send) { ASSERT_TRUE(com.Output({0xFE, 0xFE, 0xEE, 0xEF, 0x10, 0xFD})); }
        queued = c.queued;
        if (c.then == Then::Close) {
            com.comOpen(false);
            EXPECT_FALSE(com.IsOpen());
        } else {
            c.high ? com.Reset() : com.HighSpeedBRatioSet();
            EXPECT_EQ(pty.SlaveBaud(), c.high ? 9600u : 38400u) << "the new speed is set after the wait";
            const int first = waited;
            c.high ? com.HighSpeedBRatioSet() : com.Reset();
            EXPECT_EQ(waited, first) << "nothing sent since: no second wait";
        }
        EXPECT_EQ(waited, c.waitedMs);
        com.comOpen(false);
        EXPECT_EQ(waited, c.waitedMs) << "nothing sent since: no wait at the close";
        // What the port sent is not the test's concern; drain it for the next case.
        char sink[64];
        while (read(pty.Master(), sink, sizeof sink) > 0) {}
    }
    unsetenv(("KLR52M_COM" + std::to_string(kPort)).c_str());
}

}  // namespace
}  // namespace klr::test
