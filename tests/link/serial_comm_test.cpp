// Paced tasks, the time-out, the byte buffer and the serial comm's transmit pump.
#include "link/serial_comm.h"

#include <gtest/gtest.h>

#include "link/tick.h"
#include "tests/link/fake_serial.h"

namespace klr {
namespace {

// Task a pauses itself on its fourth step by setting interval -1. Both tasks take their first step
// at time 0, right after their interval is set, with a first because its interval was set first.
// Traced through 60 ms: a runs at 0, 10, 20 and 30, and b at 0, 25 and 50, with 75 out of reach.
// Once b is paused too, NextDueIn reports -1 because nothing is scheduled.
TEST(cmcTask, StepsRunAtTheirIntervalsAndPauseThemselves) {
    ManualScheduler s;
    cmcTask a(s), b(s);
    std::vector<std::pair<char, std::uint32_t>> log;
    std::uint32_t t0 = s.Now();
    int aSteps = 0;
    a.SetStep([&](cmcTask& t) {
        log.push_back({'a', s.Now() - t0});
        if (++aSteps == 4) t.SetInterval(-1);
    });
    b.SetStep([&](cmcTask&) { log.push_back({'b', s.Now() - t0}); });
    a.SetInterval(10);
    b.SetInterval(25);
    s.Advance(60);
    std::vector<std::pair<char, std::uint32_t>> want = {{'a', 0},  {'b', 0},  {'a', 10}, {'a', 20},
                                                        {'b', 25}, {'a', 30}, {'b', 50}};
    EXPECT_EQ(log, want);
    EXPECT_FALSE(a.IsRunning());
    b.SetInterval(-1);
    EXPECT_EQ(s.NextDueIn(), -1);
}

TEST(cmcTick, ExpiresOnceAndSurvivesTheCounterWrap) {
    std::uint32_t now = 0xFFFFFF00u;
    cmcTick tick([&] { return now; });
    EXPECT_EQ(tick.Remaining(), 0u);
    tick.Start(1000);
    // The elapsed time is taken modulo 2^32: 0x90 - 0xFFFFFF00 = 400, so 600 of the 1000 ms
    // remain.
    now += 400;  // wraps past zero
    EXPECT_EQ(tick.Remaining(), 600u);
    now += 600;
    EXPECT_EQ(tick.Remaining(), 0u);
    now -= 500;  // even if the clock seemed to go back, an expired tick stays expired
    EXPECT_EQ(tick.Remaining(), 0u);
    // Starting again after expiry rearms the tick with the new length.
    tick.Start(10);
    EXPECT_EQ(tick.Remaining(), 10u);
}

// Traced: TakeFirst removes 1, DropFront(2) removes 2 and 3, and 4 is left at index 0.
// SetLength(3) grows the buffer with zero bytes. On an empty buffer TakeFirst gives -1 rather than
// a byte.
TEST(cmcBuff, FrontIsConsumedWithoutLosingTheRest) {
    cmcBuff b;
    const std::uint8_t bytes[] = {1, 2, 3, 4};
    b.Append(bytes, 4);
    EXPECT_EQ(b.TakeFirst(), 1);
    b.DropFront(2);
    EXPECT_EQ(b.Length(), 1);
    EXPECT_EQ(b[0], 4);
    b.SetLength(3);
    EXPECT_EQ(b[2], 0);
    b.Compact();
    EXPECT_EQ(b.Length(), 3);
    b.Clear();
    EXPECT_EQ(b.TakeFirst(), -1);
}

TEST(cmcBuffDeathTest, IndexPastTheEndIsFatal) {
    cmcBuff b;
    b.Append(7);
    // An index at or past Length ends the process with exit code 3 and this message, rather than
    // reading out of range.
    EXPECT_EXIT((void)b[1], ::testing::ExitedWithCode(3), "Out of cmcBuff element !");
}

class CommTest : public ::testing::Test {
protected:
    CommTest() : line(std::make_shared<test::FakeLine>()) {
        // The fake line stamps its writes with scheduler time, so write spacing can be measured in
        // the same clock that drives the pump.
        line->clock = [this] { return s.Now(); };
        comm = std::make_unique<cmcComm>(s, std::make_unique<test::FakeSerial>(line));
        comm->SetPortLookup([](int n) { return "/dev/fake" + std::to_string(n); });
    }
    ManualScheduler s;
    std::shared_ptr<test::FakeLine> line;
    std::unique_ptr<cmcComm> comm;
};

TEST_F(CommTest, SettingsTextBecomesTheLineSettings) {
    // Parity letters are read in either case: N means no parity check, while O and m turn it on.
    // Data bits come back as 8 for 9 and as 4 for 3. The write multiplier is 10 at 9600 baud and 2
    // at 38400. RTS is on and DTR off in every case.
    struct Case {
        const char* text;
        unsigned baud;
        int bits;
        StopBits stop;
        bool parity;
        int multiplier;
    } cases[] = {
        {"9600,N,8,1", 9600, 8, StopBits::One, false, 10},
        {"38400,n,8,1", 38400, 8, StopBits::One, false, 2},
        {"9600,O,9,1.5", 9600, 8, StopBits::OneAndHalf, true, 10},
        {"9600,m,3,2", 9600, 4, StopBits::Two, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(comm->Open(3, c.text));
        EXPECT_EQ(line->opened.back(), "/dev/fake3");
        const SerialConfig& got = line->configs.back();
        EXPECT_EQ(got.baud, c.baud);
        EXPECT_EQ(got.dataBits, c.bits);
        EXPECT_EQ(got.stopBits, c.stop);
        EXPECT_EQ(got.parityCheck, c.parity);
        EXPECT_TRUE(got.rts);
        EXPECT_FALSE(got.dtr);
        EXPECT_EQ(comm->WriteMultiplier(), c.multiplier);
        // Each case closes the port, because opening a port that is already open fails.
        comm->Close();
    }
}

TEST_F(CommTest, OpeningAnOpenPortFailsAndLeavesItOpen) {
    ASSERT_TRUE(comm->Open(1, "9600,N,8,1"));
    EXPECT_FALSE(comm->Open(2, "9600,N,8,1"));
    EXPECT_TRUE(comm->IsOpen());
    EXPECT_EQ(comm->Port(), 1);
    comm->Close();
    // With the device refusing, Open fails and LastError passes on the device's own text.
    line->refuseOpen = true;
    EXPECT_FALSE(comm->Open(1, "9600,N,8,1"));
    EXPECT_EQ(comm->LastError(), "refused by the test");
}

TEST_F(CommTest, PumpHandsOverAtMost1024BytesPerWriteTenMillisecondsApart) {
    std::uint8_t zeros[3000] = {};
    // A closed port queues nothing and offers no free space.
    comm->Send(zeros, 3000);  // closed: nothing queued
    EXPECT_EQ(comm->Pending(), 0);
    EXPECT_EQ(comm->Free(), 0);
    ASSERT_TRUE(comm->Open(1, "9600,N,8,1"));
    EXPECT_EQ(comm->Free(), 1024);
    comm->Send(zeros, 3000);
    s.Advance(100);
    // The 3000 bytes leave in pieces of at most 1024: 1024 + 1024 + 952.
    EXPECT_EQ(line->writeSizes, (std::vector<int>{1024, 1024, 952}));
    ASSERT_EQ(line->writeTimes.size(), 3u);
    EXPECT_GE(line->writeTimes[1] - line->writeTimes[0], 10u);
    EXPECT_GE(line->writeTimes[2] - line->writeTimes[1], 10u);
    EXPECT_EQ(comm->Pending(), 0);
    EXPECT_FALSE(comm->WriteFailed());
}

TEST_F(CommTest, PumpWaitsWhileTheDriverStillHoldsBytes) {
    ASSERT_TRUE(comm->Open(1, "9600,N,8,1"));
    line->outQueue = 100;
    std::uint8_t bytes[50] = {};
    comm->Send(bytes, 50);
    // Pending counts the driver's queue and the comm's own: 100 + 50 = 150, leaving Free at 1024 -
    // 150 = 874.
    EXPECT_EQ(comm->Pending(), 150);
    EXPECT_EQ(comm->Free(), 1024 - 150);
    s.Advance(50);
    EXPECT_TRUE(line->writeSizes.empty());
    line->outQueue = 0;
    // Once the driver reports empty, the next pump step hands over the 50 queued bytes.
    s.Advance(10);
    EXPECT_EQ(line->writeSizes, std::vector<int>{50});
}

TEST_F(CommTest, ShortWriteSetsWriteFailedUntilClose) {
    ASSERT_TRUE(comm->Open(1, "9600,N,8,1"));
    // The fake takes only 10 of every write. That is a short write: the flag stays set and the
    // pump makes no further attempts.
    line->acceptPerWrite = 10;
    std::uint8_t bytes[50] = {};
    comm->Send(bytes, 50);
    s.Advance(100);
    EXPECT_TRUE(comm->WriteFailed());
    EXPECT_EQ(line->writeSizes, std::vector<int>{10});  // the pump stopped
    comm->Close();
    EXPECT_FALSE(comm->WriteFailed());
    EXPECT_EQ(comm->Pending(), 0);
}

// Before a close (and so before a speed change, which closes and reopens) the bytes the driver
// still holds get their time, bounded: a stand-in port reports them draining, or never.
TEST_F(CommTest, CloseWaitsBoundedForQueuedBytesThenAFewCharacterTimes) {
    struct Case {
        const char* name;
        const char* settings;
        bool send;
        int queued;      // bytes the driver reports after the write
        int drainPerMs;  // how fast they leave
        int waitedMs;
    } cases[] = {
        {"nothing sent: no wait", "9600,N,8,1", false, 0, 0, 0},
        {"driver empty: three characters at 9600 baud", "9600,N,8,1", true, 0, 0, 4},
        {"driver empty: three characters at 38400 baud", "38400,N,8,1", true, 0, 0, 1},
        {"50 bytes draining 10 a millisecond", "9600,N,8,1", true, 50, 10, 5 + 4},
        {"a driver that never drains", "9600,N,8,1", true, 1000, 0, kDrainLimitMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int waited = 0;
        comm->SetSleep([&](int ms) {
            waited += ms;
            // The injected sleep adds up the waited time and drains the fake queue at the case's
            // rate, so Close's waiting loop ends without any real time passing.
            line->outQueue = std::max(0, line->outQueue - c.drainPerMs * ms);
        });
        ASSERT_TRUE(comm->Open(1, c.settings));
        if (c.send) {
            std::uint8_t bytes[8] = {};
            comm->Send(bytes, 8);
            // Advancing lets the pump hand the 8 bytes to the driver, so Close sees that something
            // was sent.
            s.Advance(10);
        }
        // Set after the pump has run, so this is the count Close finds when it starts waiting.
        line->outQueue = c.queued;
        comm->Close();
        EXPECT_EQ(waited, c.waitedMs);
        // The port is closed even when the limit ended the wait.
        EXPECT_FALSE(line->open);
    }
}

}  // namespace
}  // namespace klr
