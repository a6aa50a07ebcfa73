// The clone driver's state machine, stepped on a manual clock against a scripted line.
#include "link/clone_driver.h"

#include <gtest/gtest.h>

#include "tests/link/fake_serial.h"

namespace klr {
namespace {

// Copies a buffer into a std::string so frames can be compared with literal byte strings.
std::string Str(const cmcBuff& b) { return std::string(reinterpret_cast<const char*>(b.Data()), b.Length()); }

// Builds a frame in the radio's direction: FE FE, then EF EE (the reverse of the EE EF the
// computer sends), the command, the body and a closing FD.
std::string RadioFrame(std::uint8_t command, const std::string& body) {
    return std::string("\xFE\xFE\xEF\xEE") + char(command) + body + "\xFD";
}

// The body comes from DataFrameBody itself, so its checksum always matches what the driver
// expects.
std::string RadioData(int address, int n, std::uint8_t fill = 0x5A) {
    std::vector<std::uint8_t> data(static_cast<std::size_t>(n), fill);
    return RadioFrame(kCmdData, DataFrameBody(address, data.data(), n));
}

class DriverTest : public ::testing::Test {
protected:
    // The fake line reads the scheduler's clock, so any timing in the fake follows the manual
    // clock and not real time.
    DriverTest() : line(std::make_shared<test::FakeLine>()) {
        line->clock = [this] { return s.Now(); };
        drv = std::make_unique<cmcCloneDrv>(s, std::make_unique<test::FakeSerial>(line));
        // The port number is mapped to a fake device name, so SetPort(4, ...) needs no real
        // hardware.
        drv->Comm().SetPortLookup([](int n) { return "/dev/fake" + std::to_string(n); });
        drv->SetTarget(kModelCode, 0);
        drv->SetPort(4, "9600,N,8,1");
        // With 12 preambles, the identify request below starts with 14 FE: the 12 preambles plus
        // the frame's own two.
        drv->SetPreambles(12, 0);
        // The normal-speed script starts with 38400 settings. That is why the first port
        // configuration is 38400 and only the second is 9600.
        drv->SetSpeedScript(SpeedScript(false, kModelCode, 0));
        // Frames the computer sent, as the radio's receiver sees them.
        line->onWrite = [this](const std::string& bytes) {
            for (char c : bytes) {
                // Bytes are fed one at a time, and only complete frames are recorded. Each frame
                // then goes to answer, which lets a test append the radio's reply to line->input
                // when it sees a given command byte at f[3].
                if (rx.Feed(std::uint8_t(c)) == FrameReceiver::Event::Frame) {
                    sent.push_back(Str(rx.Frame()));
                    if (answer) answer(sent.back());
                }
            }
        };
    }
    // image0 is set only for reads, so it stays -1 after identify and write operations.
    std::function<void(cloneResult&)> Record() {
        return [this](cloneResult& r) {
            ++completions;
            code = r.code;
            doneAt = s.Now();
            info = Str(r.info);
            if (r.kind == CloneKind::Read) image0 = r.image.GetByte(0);
            portError = r.portError;
        };
    }
    ManualScheduler s;
    std::shared_ptr<test::FakeLine> line;
    std::unique_ptr<cmcCloneDrv> drv;
    FrameReceiver rx;
    std::vector<std::string> sent;
    std::function<void(const std::string&)> answer;
    int completions = 0;
    CloneCode code = CloneCode::DataAccepted;
    std::uint32_t doneAt = 0;
    std::string info;
    int image0 = -1;
    std::string portError;
};

TEST_F(DriverTest, IdentifyWalksTheStatesAndSwitchesTheRadioToNormalSpeedFirst) {
    ASSERT_TRUE(drv->StartIdentify(Record()));
    EXPECT_FALSE(drv->StartRead(Record()));  // busy: refused, nothing changes
    // Still Start after the refused StartRead, which shows that the refusal changed nothing.
    EXPECT_EQ(drv->State(), DriverState::Start);
    std::vector<DriverState> states;
    // The first Advance(0) runs the step that is due at once, and each later step is 10 ms. The
    // speed script takes two steps before the port is opened at normal speed.
    for (int i = 0; i < 5; ++i) {
        s.Advance(i == 0 ? 0 : 10);
        states.push_back(drv->State());
    }
    EXPECT_EQ(states, (std::vector<DriverState>{DriverState::SpeedScript, DriverState::SpeedScript,
                                                DriverState::OpenPort, DriverState::SendIdentify,
                                                DriverState::AwaitIdentify}));
    ASSERT_EQ(line->configs.size(), 2u);
    EXPECT_EQ(line->configs[0].baud, 38400u);  // the speed change goes out at high speed
    EXPECT_EQ(line->configs[1].baud, 9600u);
    std::string e8 =
        std::string(20, '\xFE') + "\xEE\xEF\xE8\x24\x57" + std::string(2, '\0') + "\x01\x32\x37\xFD";
    std::string e0 = std::string(14, '\xFE') + "\xEE\xEF\xE0\x24\x57" + std::string(2, '\0') + "\xFD";
    // The written bytes must match exactly: the speed change followed by the identify request,
    // with nothing in between.
    EXPECT_EQ(line->written, e8 + e0);

    // Two answers in one step: the later one counts.
    line->input = RadioFrame(kCmdIdentifyAnswer, "\x11\x11\x00\x00\x01") +
                  RadioFrame(kCmdIdentifyAnswer, std::string("\x24\x57\x00\x00\x03\x07\x08", 7));
    // A single step handles both queued answers and moves to Finish. The next step closes the
    // port, goes Idle and calls the completion.
    s.Advance(10);
    EXPECT_EQ(drv->State(), DriverState::Finish);
    s.Advance(10);
    EXPECT_EQ(drv->State(), DriverState::Idle);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(code, CloneCode::Success);
    // info is the answer body after its first four bytes.
    EXPECT_EQ(info, "\x03\x07\x08");
    EXPECT_FALSE(drv->Comm().IsOpen());
    // Later steps never call the completion a second time.
    s.Advance(100);
    EXPECT_EQ(completions, 1);
}

TEST_F(DriverTest, SingleAnswerFailures) {
    struct Case {
        const char* name;
        std::string reply;  // empty: silence
        CloneCode expect;
    } cases[] = {
        {"read request instead of answer", RadioFrame(kCmdReadRequest, std::string("\x24\x57\x00\x00", 4)),
         CloneCode::IllegalData},
        {"overflow", "\xFE" + std::string(600, '1') + "\xFD", CloneCode::IllegalData},
        {"silence", "", CloneCode::TimeOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        // Only the identify request gets a reply. For silence, an empty string is appended.
        answer = [&](const std::string& f) {
            if (f[3] == char(kCmdIdentify)) line->input += c.reply;
        };
        // t0 is taken before the start, so doneAt - t0 covers the whole operation, including the
        // speed script.
        std::uint32_t t0 = s.Now();
        ASSERT_TRUE(drv->StartIdentify(Record()));
        s.Advance(3000);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(code, c.expect);
        if (c.expect == CloneCode::TimeOut) {
            // E0 goes out in the fifth step (40 ms); a second without an answer, then close.
            EXPECT_GE(doneAt - t0, 1040u);
            EXPECT_LE(doneAt - t0, 1070u);
        }
    }
}

TEST_F(DriverTest, PortThatWillNotOpenEndsWithCode2) {
    // The port is refused before anything is written, so not even the speed change reaches the
    // line, and the fake's message comes back in portError.
    line->refuseOpen = true;
    ASSERT_TRUE(drv->StartIdentify(Record()));
    s.Advance(100);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(code, CloneCode::PortFailed);
    EXPECT_EQ(portError, "refused by the test");
    EXPECT_TRUE(line->written.empty());
}

TEST_F(DriverTest, ReadThatStallsTimesOutOneSecondAfterTheLastFrame) {
    drv->SetRange(0, kImageSize - 1);
    std::uint32_t lastFrameAt = 0;
    answer = [&](const std::string& f) {
        if (f[3] != char(kCmdReadRequest)) return;
        // Only 10 of the frames the range needs are sent, so the read can only end by time-out.
        for (int a = 0; a < 10 * 16; a += 16) line->input += RadioData(a, 16);
    };
    ASSERT_TRUE(drv->StartRead(Record()));
    // The loop is capped at 300 steps (3 s) and stops as soon as the completion runs. lastFrameAt
    // records the step in which the data frame count last grew.
    for (int i = 0; i < 300 && completions == 0; ++i) {
        int before = drv->DataFrames();
        s.Advance(10);
        if (drv->DataFrames() != before) lastFrameAt = s.Now();
    }
    EXPECT_EQ(drv->DataFrames(), 10);
    EXPECT_EQ(code, CloneCode::TimeOut);
    // The one-second limit is measured from the last data frame, not from the start of the read.
    EXPECT_GE(doneAt - lastFrameAt, 1000u);
    EXPECT_LE(doneAt - lastFrameAt, 1030u);
}

TEST_F(DriverTest, ReadStopsAtTheFirstBadFrame) {
    struct Case {
        const char* name;
        std::string frames;
        CloneCode expect;
    } cases[] = {
        {"whole image", "", CloneCode::Success},
        {"wrong count", "count", CloneCode::CounterError},
        {"out of range", RadioData(0x2000, 16), CloneCode::OutOfRange},
        {"garbage command", RadioFrame(0xE7, "00000000"), CloneCode::IllegalData},
    };
    drv->SetRange(0, kImageSize - 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        answer = [&](const std::string& f) {
            if (f[3] != char(kCmdReadRequest)) return;
            // The first frame, filled with 0x23, is always accepted before any fault. image0 ==
            // 0x23 therefore shows that the partial image is handed back even when the read fails.
            line->input += RadioData(0, 16, 0x23);
            // "count" is a marker, not bytes. No frame is added; instead the end frame claims 01,
            // while 512 frames, which is 00 modulo 256, were sent.
            if (!c.frames.empty() && c.frames != "count") { line->input += c.frames; }
            // In the out-of-range and garbage cases, the bad frame arrives second, so the
            // remaining frames must be ignored once the read has stopped.
            for (int a = 16; a < kImageSize; a += 16) line->input += RadioData(a, 16);
            line->input += RadioFrame(kCmdEnd, c.frames == "count" ? "Zerk Inc.01" : "Zerk Inc.00");
        };
        ASSERT_TRUE(drv->StartRead(Record()));
        s.Advance(5000);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(code, c.expect);
        EXPECT_EQ(image0, 0x23);
    }
}

TEST_F(DriverTest, WriteSendsEveryFrameThenTheCountAndWaitsForTheAck) {
    cmcEeprom image(kImageSize);
    // Each byte holds the low 8 bits of its address, so frames at different addresses carry
    // different data.
    for (int a = 0; a < kImageSize; ++a) image.SetByte(a, std::uint8_t(a));
    struct Case {
        const char* name;
        int start, end;
        std::string ack;
        CloneCode expect;
        int frames;
    } cases[] = {
        {"user range", 0x80, 0x1FFF, std::string("\x00", 1), CloneCode::Success, 504},
        {"whole image", 0, 0x1FFF, std::string("\x00", 1), CloneCode::Success, 512},
        {"ragged end", 0x80, 0x80 + 19, std::string("\x00", 1), CloneCode::Success, 2},
        {"refused", 0x80, 0x1FFF, "\x01", CloneCode::WriteRefused, 504},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        sent.clear();
        line->writeSizes.clear();
        answer = [&](const std::string& f) {
            if (f[3] == char(kCmdEnd)) line->input += RadioFrame(kCmdWriteAck, c.ack);
        };
        drv->SetRange(c.start, c.end);
        // The speed script is set again for each case, so every case starts with the speed-change
        // frame that sent[0] checks.
        drv->SetSpeedScript(SpeedScript(false, kModelCode, 0));
        ASSERT_TRUE(drv->StartWrite(image, Record()));
        s.Advance(15000);
        ASSERT_EQ(completions, 1);
        EXPECT_EQ(code, c.expect);
        ASSERT_EQ(int(sent.size()), c.frames + 3);            // speed change, E3, data, end
        EXPECT_EQ(sent[0].substr(0, 4), "\xFE\xEE\xEF\xE8");  // the radio is set to the speed first
        EXPECT_EQ(sent[1].substr(0, 4), "\xFE\xEE\xEF\xE3");
        char first[5];
        std::snprintf(first, sizeof first, "%04X", c.start);
        EXPECT_EQ(sent[2].substr(4, 4), first);
        // The last full frame of the user range starts at 0x1FF0.
        if (c.frames == 504) { EXPECT_EQ(sent[c.frames + 1].substr(4, 4), "1FF0"); }
        // The second frame of the 20-byte range starts at 0x0090 and carries only the remaining 4
        // bytes.
        if (c.name == std::string("ragged end")) { EXPECT_EQ(sent[3].substr(4, 6), "009004"); }
        char count[3];
        // The end frame carries the frame count modulo 256 as two upper-case hex digits: 504 gives
        // F8, 512 gives 00 and 2 gives 02.
        std::snprintf(count, sizeof count, "%02X", c.frames & 0xFF);
        EXPECT_EQ(sent.back(), std::string("\xFE\xEE\xEF\xE5") + "Zerk Inc." + count);
        // No single write to the port may exceed 1024 bytes.
        for (int n : line->writeSizes) EXPECT_LE(n, 1024);
    }
}

// After the end frame, the driver waits 2 s for an acknowledgement, twice the 1 s allowed between
// frames of a read.
TEST_F(DriverTest, SilenceAfterTheEndFrameTimesOutAfterTwoSeconds) {
    std::uint32_t endAt = 0;
    answer = [&](const std::string& f) {
        if (f[3] == char(kCmdEnd)) endAt = s.Now();
    };
    cmcEeprom image(kImageSize);
    // 0x80..0xFF is 8 frames, so the end frame goes out early in the run.
    drv->SetRange(0x80, 0xFF);
    ASSERT_TRUE(drv->StartWrite(image, Record()));
    s.Advance(5000);
    EXPECT_EQ(code, CloneCode::TimeOut);
    EXPECT_GE(doneAt - endAt, 2000u);
    EXPECT_LE(doneAt - endAt, 2030u);
}

// Back-pressure: while the driver below reports bytes it still holds, the pump hands it nothing
// and the driver stages no more than the output queue can take; once the line moves again the
// write completes; a line that never moves ends with a time-out, not a hang.
TEST_F(DriverTest, WriteKeepsItsSendBudgetUnderBackPressure) {
    cmcEeprom image(kImageSize);
    // Sleep becomes a no-op, so any wait inside the comm layer costs no real time.
    drv->Comm().SetSleep([](int) {});
    answer = [&](const std::string& f) {
        if (f[3] == char(kCmdEnd)) line->input += RadioFrame(kCmdWriteAck, std::string("\x00", 1));
    };
    for (bool clears : {true, false}) {
        SCOPED_TRACE(clears ? "pressure that clears" : "pressure that never clears");
        completions = 0;
        sent.clear();
        // The queue is reset at the start of each pass, because the previous pass may have left it
        // full.
        line->outQueue = 0;
        drv->SetRange(0x80, 0x1FFF);
        ASSERT_TRUE(drv->StartWrite(image, Record()));
        // Through the speed change and the write request, then the driver below fills up.
        while (sent.size() < 3 && completions == 0) s.Advance(10);
        line->outQueue = 4000;
        const std::size_t before = line->written.size();
        for (int t = 0; t < 50; ++t) {
            s.Advance(10);
            // Pending counts the fake's held bytes too. Subtracting outQueue leaves what the
            // driver itself has staged, which must stay within kOutputQueueSize.
            EXPECT_LE(drv->Comm().Pending() - line->outQueue, cmcComm::kOutputQueueSize);
        }
        EXPECT_EQ(line->written.size(), before);  // nothing handed over while the driver is full
        if (clears) line->outQueue = 0;
        // 20 s is long enough either to send all 504 frames or to reach the time-out when the line
        // never drains.
        s.Advance(20000);
        ASSERT_EQ(completions, 1);
        EXPECT_EQ(code, clears ? CloneCode::Success : CloneCode::TimeOut);
        if (clears) { EXPECT_EQ(int(sent.size()), 504 + 3); }
    }
}

TEST_F(DriverTest, PortTakingFewerBytesEndsWithCode17) {
    cmcEeprom image(kImageSize);
    drv->SetRange(0x80, 0x1FFF);
    // The fake takes only 5 bytes from each write. The driver treats this short write as a failure
    // (WriteFailed), closes the port and ends within 200 ms.
    line->acceptPerWrite = 5;
    ASSERT_TRUE(drv->StartWrite(image, Record()));
    s.Advance(200);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(code, CloneCode::WriteFailed);
    EXPECT_FALSE(drv->Comm().IsOpen());
}

// StartRead called inside the identify completion is accepted, so the driver is no longer busy
// when it calls a completion.
TEST_F(DriverTest, ACompletionMayStartTheNextOperation) {
    answer = [&](const std::string& f) {
        if (f[3] == char(kCmdIdentify))
            line->input += RadioFrame(kCmdIdentifyAnswer, std::string("\x24\x57\x00\x00\x01", 5));
        if (f[3] == char(kCmdReadRequest)) {
            for (int a = 0; a < 32; a += 16) line->input += RadioData(a, 16);
            line->input += RadioFrame(kCmdEnd, "Zerk Inc.02");
        }
    };
    // 0..31 is two frames, which matches the 02 in the end frame the reply sends.
    drv->SetRange(0, 31);
    CloneCode second = CloneCode::DataAccepted;
    ASSERT_TRUE(drv->StartIdentify([&](cloneResult& r) {
        EXPECT_EQ(r.code, CloneCode::Success);
        EXPECT_TRUE(drv->StartRead([&](cloneResult& rr) { second = rr.code; }));
    }));
    s.Advance(1000);
    EXPECT_EQ(second, CloneCode::Success);
    EXPECT_FALSE(drv->IsBusy());
}

}  // namespace
}  // namespace klr
