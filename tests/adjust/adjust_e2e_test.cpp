// The adjust utility against the emulated radio over a pseudo-terminal: connect, a step, the
// band-pass filter sweeps and the RSSI levels, each checked in the radio's own memory by
// reading it back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "adjust/adjust_app.h"
#include "adjust/com_form.h"
#include "tests/adjust/adjust_fixture.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/radio_sim.h"
#include "tests/support/temp_dir.h"

namespace klr::test {
namespace {

// The app sees the simulator as COM7 through the KLR52M_COM7 variable, which is why the status
// reads "COM7: OPEN".
constexpr int kPort = 7;

// Bytes the radio's memory holds in these tests, on top of a signed image.
const std::pair<int, int> kRadioBytes[] = {{79, 10}, {68, 0x7B}, {5000, 0xEF}};

// -1 for any address the table does not set, which no byte read can equal.
int RadioByte(int address) {
    for (auto [a, v] : kRadioBytes)
        if (a == address) return v;
    return -1;
}

class AdjustEndToEnd : public ::testing::Test {
protected:
    void Start(const std::vector<std::string>& simArgs) {
        // An 8192-byte signed image with the table's bytes is written as radio.hcf and handed to
        // the simulator with --image, so the radio starts with known memory.
        cmcEeprom image(8192);
        MakeSignedImage(image);
        for (auto [a, v] : kRadioBytes) image.Data()[a] = static_cast<std::uint8_t>(v);
        std::vector<std::string> args = {"--adjust", "--image",
                                         dir.Write("radio.hcf", JoinLines(CloneFileLines(image)))};
        args.insert(args.end(), simArgs.begin(), simArgs.end());
        sim = std::make_unique<RadioSim>(args);
        ASSERT_TRUE(sim->Running());
        // Set before the app is made and the port chosen, so COM7 resolves to the simulator's
        // terminal path.
        setenv(("KLR52M_COM" + std::to_string(kPort)).c_str(), sim->Path().c_str(), 1);
        app = std::make_unique<AdjustApp>(port, dir.Path());
        app->SetComPort(kPort);
    }

    void TearDown() override {
        if (app) app->Exit();
        // Removing the variable keeps later tests from reaching a simulator that no longer runs.
        unsetenv(("KLR52M_COM" + std::to_string(kPort)).c_str());
    }

    // Runs the heartbeat until done holds; false on an error report or after a minute.
    bool RunUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            // Each pass runs one heartbeat and then sleeps 1 ms, so progress comes only from these
            // calls.
            app->timSolid_Timer();
            // Any message box counts as failure, because a healthy exchange shows none.
            if (ui.count > 0) {
                ADD_FAILURE() << "error report: " << ui.last;
                return false;
            }
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "timed out at step " << app->op.step();
        return false;
    }

    // Connected, monitor values read, every changed value sent, nothing running.
    bool Settled() {
        // A step below 3 means not yet connected; a negative AD or DA value means the monitor has
        // not been read yet.
        if (app->op.step() < 3 || app->seq.OpRunning() || app->op.Procedure() != kProcNone) return false;
        if (app->op.AdValue(0) < 0 || app->op.DaValue(8) < 0) return false;
        for (int i = 0; i < app->console.ListCount(); ++i)
            if (app->console.Item(i).flgChanged || app->console.Item(i).flgEnterOn) return false;
        // Only steps 21 and 3 count as idle.
        return app->op.step() == 21 || app->op.step() == 3;
    }

    bool Connect() {
        // Button 0 starts the connection, which reads the radio's memory before Settled can hold.
        app->op.RigOpFunc_ClickCmd00(0);
        return RunUntil([this] { return Settled(); });
    }

    int Value(int line) { return app->console.Item(line).Value; }

    RecordingUi ui;
    TempDir dir;
    std::unique_ptr<RadioSim> sim;
    frmCom port;
    std::unique_ptr<AdjustApp> app;
};

TEST_F(AdjustEndToEnd, ConnectReadsTheImageAndAStepReachesTheRadio) {
    Start({});
    ASSERT_TRUE(Connect());
    EXPECT_EQ(app->PortStatusText(), "COM7: OPEN");
    // Progress is one 'o' per block read; 32 marks that the whole image was read.
    EXPECT_EQ(app->op.ProgressText(), std::string(32, 'o'));
    EXPECT_EQ(app->radio.eep.ReadByte(5000), RadioByte(5000));
    EXPECT_EQ(Value(kLinePowerHi), RadioByte(79));
    // The byte is read as signed, so values above 0x7F would show as negative.
    EXPECT_EQ(Value(kLineBpfT1), static_cast<std::int8_t>(RadioByte(68)));
    EXPECT_EQ(app->console.Lines()[kLinePowerHi].substr(0, 15), " Power(Hi):  10");
    EXPECT_EQ(app->op.AdValue(0), 0xC0);
    EXPECT_EQ(app->op.MonitorLines()[1], "  0:C0h:VIN  :  7.53V");
    EXPECT_FALSE(app->op.ChannelList().empty());

    // Right with the flag set raises Power(Hi) by 5, here from 10 to 15, and Settled waits until
    // the change has been sent.
    app->console.KeyDown(kLinePowerHi, ConsoleKey::Right, true);
    ASSERT_TRUE(RunUntil([this] { return Settled(); }));
    EXPECT_EQ(app->radio.eep.ReadByte(79), RadioByte(79) + 5);

    // Reading the radio again shows the value it stored from the E8.
    app->radio.eep.WriteByte(79, 0);
    // The app's own copy was zeroed, so seeing 15 after reading again proves the value came from
    // the radio.
    ASSERT_TRUE(Connect());
    EXPECT_EQ(Value(kLinePowerHi), RadioByte(79) + 5);
}

TEST_F(AdjustEndToEnd, FilterPointSweepLandsOnThePeak) {
    // The simulator puts the T1 filter peak at 20, where the sweep should stop.
    Start({"--bpf-peak", "T1=20"});
    ASSERT_TRUE(Connect());
    app->console.KeyDown(kLineBpfT1, ConsoleKey::Enter, false);
    // One beep marks the end of the sweep.
    ASSERT_TRUE(RunUntil([this] { return app->op.BeepCount() == 1 && Settled(); }));
    EXPECT_EQ(Value(kLineBpfT1), 20);
    EXPECT_EQ(app->console.Lines()[kLineBpfT1], "    BPF T1:  20 [############--------] [Enter] to Sweep");
    // Clearing the app's byte and reading again shows that 20 was stored in the radio.
    app->radio.eep.WriteByte(68, 0);
    ASSERT_TRUE(Connect());
    EXPECT_EQ(Value(kLineBpfT1), 20);
}

TEST_F(AdjustEndToEnd, AllPointsSweepTunesEachPoint) {
    Start({"--bpf-peak", "T1=20", "--bpf-peak", "T2=-30"});
    ASSERT_TRUE(Connect());
    app->console.KeyDown(kLineBpfAll, ConsoleKey::Enter, false);
    // Waits for the procedure to start so the "Sweeping" text can be seen before it ends.
    ASSERT_TRUE(RunUntil([this] { return app->op.Procedure() != kProcNone; }));
    EXPECT_EQ(app->console.Lines()[kLineBpfAll], "   BPF ALL: Sweeping");
    ASSERT_TRUE(RunUntil([this] { return app->op.BeepCount() == 1 && Settled(); }));
    EXPECT_EQ(Value(kLineBpfT1), 20);
    EXPECT_EQ(Value(kLineBpfT2), -30);
    ASSERT_TRUE(Connect());
    EXPECT_EQ(Value(kLineBpfT1), 20);
    EXPECT_EQ(Value(kLineBpfT2), -30);
}

TEST_F(AdjustEndToEnd, RssiProcedureStoresBothReadings) {
    // The simulator answers reading 4 with 0x5A, the value both RSSI bytes should receive.
    Start({"--reading", "4=0x5A"});
    ASSERT_TRUE(Connect());
    auto rssiLine = [this] { return app->console.Lines()[kLineRssi]; };
    app->console.KeyDown(kLineRssi, ConsoleKey::Enter, false);
    // The first Enter starts the procedure and asks for the L2 level.
    ASSERT_TRUE(RunUntil([&] { return rssiLine() == "      RSSI: L2 Level (-84dBm) "; }));
    app->console.KeyDown(kLineRssi, ConsoleKey::Enter, false);
    // An Enter pressed before the second phase has armed itself is dropped: wait for its reading.
    ASSERT_TRUE(RunUntil(
        [&] { return rssiLine() == "      RSSI: L0 Level (-114dBm) " && app->op.Procedure() == kRssiRead; }));
    // After the L2 phase, byte 87 holds the reading.
    EXPECT_EQ(app->radio.eep.ReadByte(87), 0x5A);
    app->console.KeyDown(kLineRssi, ConsoleKey::Enter, false);
    // The third Enter takes the L0 reading and ends the procedure with one beep.
    ASSERT_TRUE(RunUntil([this] { return app->op.BeepCount() == 1 && Settled(); }));
    EXPECT_EQ(rssiLine(), "      RSSI: [Enter] to Start");
    EXPECT_EQ(app->radio.eep.ReadByte(86), 0x5A);

    // Both bytes of the app's copy are zeroed, so reading again shows what the radio kept.
    app->radio.eep.FillBlock(86, 0, 2);
    ASSERT_TRUE(Connect());
    EXPECT_EQ(app->radio.eep.ReadByte(86), 0x5A);
    EXPECT_EQ(app->radio.eep.ReadByte(87), 0x5A);
}

}  // namespace
}  // namespace klr::test
