// Sequencer: the identify checks and the port's hold time.
#include "adjust/hcf3_sequence.h"

#include <gtest/gtest.h>

#include "adjust/adjust_app.h"
#include "tests/adjust/adjust_fixture.h"
#include "tests/support/temp_dir.h"

namespace klr::test {
namespace {

// The third and fourth body bytes, 02 03, are the sub-word the sequencer adopts on success.
std::vector<std::uint8_t> IdentifyAnswer(std::uint8_t modelHigh, std::uint8_t byte35) {
    std::vector<std::uint8_t> body = {modelHigh, 0x57, 0x02, 0x03};
    std::vector<std::uint8_t> block(52, 0x00);
    block[0] = 52;
    block[35] = byte35;
    body.insert(body.end(), block.begin(), block.end());
    return RadioFrame(0xE1, body);
}

class SequenceTest : public ::testing::Test {
protected:
    SequenceTest() : app(port, dir.Path()) {}

    // Heartbeats until the operation ends, answering the identify once it is on the line.
    void RunIdentify(const std::vector<std::uint8_t>& answer) {
        // This runs at most 10 heartbeats, 50 ms apart on the manual clock. The answer is fed on
        // each heartbeat that finds the driver waiting for one.
        ASSERT_TRUE(app.seq.easyIdentify());
        for (int i = 0; i < 10 && app.seq.OpRunning(); ++i) {
            app.timSolid_Timer();
            if (app.drv.waitState() == HcfWait::Answer) port.Feed(answer);
            clock.Advance(50);
        }
    }

    ManualClock clock;
    RecordingUi ui;
    TempDir dir;
    FakePort port;
    AdjustApp app;
};

// ansNameM and ansNameS are the first and second byte pairs in hex. radionameS takes the second
// pair only when identify succeeds.
TEST_F(SequenceTest, IdentifyTakesTheRadiosSubWord) {
    RunIdentify(IdentifyAnswer(0x24, 0x05));
    EXPECT_EQ(ui.count, 0) << ui.last;
    EXPECT_EQ(app.seq.ansNameM, "2457");
    EXPECT_EQ(app.seq.ansNameS, "0203");
    EXPECT_EQ(app.radio.radionameS, "0203");
}

TEST_F(SequenceTest, IdentifyRefusals) {
    struct Row {
        const char* name;
        std::uint8_t model, byte35;
        const char* firstLine;
    } rows[] = {
        {"another model word", 0x23, 0x05, "Cannot Clone.\r\n"},
        {"byte 35 not 05", 0x24, 0x04, "Connected transceiver is not compatible model.\r\n"},
    };
    // Each refusal shows exactly one message, closes the port and leaves radionameS at 0100.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ui.count = 0;
        RunIdentify(IdentifyAnswer(r.model, r.byte35));
        ASSERT_EQ(ui.count, 1);
        EXPECT_EQ(ui.last.substr(0, std::string(r.firstLine).size()), r.firstLine);
        EXPECT_FALSE(port.open);
        EXPECT_EQ(app.radio.radionameS, "0100");
    }
}

// The clock stands still while the operation runs. The port therefore stays open through 2999 ms
// after it ends and closes at 3000 ms, without any message.
TEST_F(SequenceTest, AutoReleaseClosesThePortAfterItsTime) {
    app.SetAutoRelease(3);
    ASSERT_TRUE(app.seq.easySendE8NoAnswer("0580"));
    for (int i = 0; i < 5 && app.seq.OpRunning(); ++i) app.timSolid_Timer();
    ASSERT_FALSE(app.seq.OpRunning());
    EXPECT_EQ(app.PortStatusText(), "COM1: OPEN");
    clock.Advance(2999);
    app.timSolid_Timer();
    EXPECT_TRUE(port.open);
    clock.Advance(1);
    app.timSolid_Timer();
    EXPECT_FALSE(port.open);
    EXPECT_EQ(app.PortStatusText(), "COM1: CLOSE");
    EXPECT_EQ(ui.count, 0);
}

// With auto release at 0, a minute later the port is still open.
TEST_F(SequenceTest, WithoutAutoReleaseThePortStaysOpen) {
    ASSERT_TRUE(app.seq.easySendE8NoAnswer("0580"));
    for (int i = 0; i < 5 && app.seq.OpRunning(); ++i) app.timSolid_Timer();
    clock.Advance(60000);
    app.timSolid_Timer();
    EXPECT_TRUE(port.open);
}

}  // namespace
}  // namespace klr::test
