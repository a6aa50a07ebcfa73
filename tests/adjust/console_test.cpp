// Console lines: stepping limits, bars, signed image bytes and the E8 a step sends.
#include "adjust/console.h"

#include <gtest/gtest.h>

#include "adjust/adjust_app.h"
#include "tests/adjust/adjust_fixture.h"
#include "tests/support/temp_dir.h"

namespace klr::test {
namespace {

class ConsoleTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so port and dir exist before app is built from them.
    ConsoleTest() : app(port, dir.Path()) {}

    // Each heartbeat runs the timer, then moves the clock on by 50 ms.
    void Heartbeats(int n) {
        for (int i = 0; i < n; ++i) {
            app.timSolid_Timer();
            clock.Advance(50);
        }
    }

    ManualClock clock;
    RecordingUi ui;
    TempDir dir;
    FakePort port;
    AdjustApp app;
    clsConsole& console = app.console;
};

TEST_F(ConsoleTest, SignedBpfByteAndItsLimits) {
    app.radio.eep.WriteByte(68, 0xF0);
    // 0xF0 is 240, and as a signed byte it reads as 240 - 256 = -16.
    console.ReadFromEe(kLineBpfT1);
    EXPECT_EQ(console.Item(kLineBpfT1).Value, -16);
    EXPECT_EQ(console.DefaultString(kLineBpfT1).substr(0, 15), "    BPF T1: -16");

    console.SetValue(kLineBpfT1, -128);
    // Left at -128 stays at -128. Shift+Right then steps by 5, giving -123.
    console.KeyDown(kLineBpfT1, ConsoleKey::Left, false);
    EXPECT_EQ(console.Item(kLineBpfT1).Value, -128);
    console.KeyDown(kLineBpfT1, ConsoleKey::Right, true);
    EXPECT_EQ(console.Item(kLineBpfT1).Value, -123);

    // Value is set directly to 0 and written, then set to -1 and written, so the stored byte must
    // go from 0x00 to 0xFF.
    console.Item(kLineBpfT1).Value = 0;
    console.WriteToEe(kLineBpfT1);
    console.SetValue(kLineBpfT1, -1);
    console.WriteToEe(kLineBpfT1);
    EXPECT_EQ(app.radio.eep.ReadByte(68), 0xFF);
}

TEST_F(ConsoleTest, SteppingStopsAtTheEndsUnlessTheLineLoops) {
    console.SetValue(kLineModW, 255);
    console.Item(kLineModW).flgChanged = false;
    // Right at 255 is clamped, yet the line is still marked as changed.
    console.KeyDown(kLineModW, ConsoleKey::Right, false);
    EXPECT_EQ(console.Item(kLineModW).Value, 255);
    EXPECT_TRUE(console.Item(kLineModW).flgChanged);  // every write marks the line
    console.KeyDown(kLineModW, ConsoleKey::Right, true);
    EXPECT_EQ(console.Item(kLineModW).Value, 255);

    // With Max set to 3, the channel line wraps: up from 3 gives 0, and down from 0 gives 3.
    ConsoleItem& ch = console.Item(kLineChannel);
    ch.Max = 3;
    console.SetValue(kLineChannel, 3);
    console.UpDown(kLineChannel, 1);
    EXPECT_EQ(ch.Value, 0);
    console.UpDown(kLineChannel, -1);
    EXPECT_EQ(ch.Value, 3);
}

TEST_F(ConsoleTest, Bars) {
    // The bar has 20 cells. 128 of 255 gives 10.04, shown as 10. For BPF, -16 lies 112 steps into
    // -128 to 127, and 112/255 of 20 is 8.78, shown as 9, so the count is not truncated.
    struct Row {
        int line, value;
        const char* bar;
    } rows[] = {
        {kLineModW, 128, " [##########----------]"},
        {kLineModW, 0, " [--------------------]"},
        {kLineModW, 255, " [####################]"},
        {kLineBpfT1, -16, " [#########-----------]"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        console.SetValue(r.line, r.value);
        EXPECT_EQ(console.BarString(r.line), r.bar);
    }
    console.SetValue(kLineModW, 128);
    // The full line is the padded label, the value, then the bar.
    EXPECT_EQ(console.Lines()[kLineModW], "     MOD W: 128 [##########----------]");
}

TEST_F(ConsoleTest, PowerHiStepSendsItsE8AndStoresTheByte) {
    console.SetValue(kLinePowerHi, 0x80);
    // The byte is stored in the image at once. The frame goes out over the next three heartbeats.
    console.SendE8(kLinePowerHi);
    EXPECT_EQ(app.radio.eep.ReadByte(79), 0x80);
    Heartbeats(3);
    // These are the exact bytes expected on the wire, 0x80 among them.
    const std::vector<std::uint8_t> frame = {0xFE, 0xFE, 0xEE, 0xEF, 0xE8, 0x24,
                                             0x57, 0x01, 0x00, 0x05, 0x80, 0xFD};
    EXPECT_EQ(port.tx, frame);
    EXPECT_FALSE(app.seq.OpRunning());
    EXPECT_EQ(ui.count, 0);
}

TEST_F(ConsoleTest, EnterMarksTheLineForTheRadioClass) {
    // The Separator key acts as Enter and sets flgEnterOn.
    console.KeyDown(kLineTxf, ConsoleKey::Separator, false);
    EXPECT_TRUE(console.Item(kLineTxf).flgEnterOn);
    EXPECT_EQ(console.Lines()[kLineTxf], "       TXF: [Enter] to Start");
    EXPECT_EQ(console.Lines()[kLineBpfAll], "   BPF ALL: [Enter] to Sweep");
    EXPECT_EQ(console.Lines()[kLineRssi], "      RSSI: [Enter] to Start");
}

}  // namespace
}  // namespace klr::test
