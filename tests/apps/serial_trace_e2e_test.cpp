// klr52m-cli read --trace against the emulated radio: the trace holds the bytes that crossed
// the line, at the speeds they crossed it, and a trace that cannot be written stops nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "image/clone_file.h"
#include "link/clone_frames.h"
#include "shell/file_open.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/radio_sim.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

using test::RadioSim;
using test::RunProgram;

struct TraceLine {
    std::string event;  // open, speed, TX, RX, close ...
    unsigned baud = 0;
    std::vector<std::uint8_t> bytes;
};

std::vector<TraceLine> ParseTrace(const std::string& text) {
    std::vector<TraceLine> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        unsigned ms = 0;
        TraceLine t;
        fields >> ms >> t.event;
        if (t.event == "TX" || t.event == "RX" || t.event == "speed") fields >> t.baud;
        std::string hex;
        while ((t.event == "TX" || t.event == "RX") && fields >> hex) {
            t.bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex, nullptr, 16)));
        }
        lines.push_back(t);
    }
    return lines;
}

// A frame of one direction with the speed it crossed at.
struct Frame {
    std::string direction;
    unsigned baud;
    std::uint8_t command;
    std::string body;
};

// The frames in the trace, by the receiver's envelope rule, and the line index where each ended.
std::vector<std::pair<Frame, std::size_t>> Frames(const std::vector<TraceLine>& lines) {
    std::vector<std::pair<Frame, std::size_t>> frames;
    FrameReceiver tx, rx;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TraceLine& l = lines[i];
        if (l.event != "TX" && l.event != "RX") continue;
        FrameReceiver& r = l.event == "TX" ? tx : rx;
        for (std::uint8_t b : l.bytes) {
            if (r.Feed(b) != FrameReceiver::Event::Frame || r.Frame().Length() < 4) continue;
            const cmcBuff& f = r.Frame();
            std::string body(reinterpret_cast<const char*>(f.Data()) + 4,
                             static_cast<std::size_t>(f.Length() - 4));
            frames.push_back({{l.event, l.baud, f[3], body}, i});
        }
    }
    return frames;
}

TEST(SerialTraceEndToEnd, ReadTraceHoldsTheBytesThatCrossedTheLine) {
    test::TempDir dir;
    cmcEeprom radio(kImageSize);
    ASSERT_EQ(LoadCloneFile(test::BinDir() + "KLR52M_MPT.hcf", radio), FileErr::None);
    for (int a = 0x100; a < 0x180; ++a) radio.SetByte(a, static_cast<std::uint8_t>(a * 7));
    RadioSim sim({"--image", dir.Write("radio.hcf", test::JoinLines(test::CloneFileLines(radio)))});
    ASSERT_TRUE(sim.Running());
    const std::string tracePath = dir.File("read.trace");
    auto run = RunProgram("klr52m-cli",
                          {"read", "-o", dir.File("read.hcf"), "--device", sim.Path(), "--trace", tracePath});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string text = test::ReadFile(tracePath);
    EXPECT_EQ(text.rfind("# KLR52M serial trace 1\n# program klr52m-cli", 0), 0u) << text.substr(0, 200);
    const std::vector<TraceLine> lines = ParseTrace(text);
    const auto frames = Frames(lines);

    // Identify and the switch to high speed at 9600, then the port at 38400 before the read
    // request.
    std::size_t modeAt = 0, requestAt = 0;
    int dataFrames = 0, endFrames = 0, identifyAnswers = 0;
    cmcEeprom fromTrace(kImageSize);
    for (const auto& [f, at] : frames) {
        // The radio is told the speed to take ("09" high, "27" normal) at the speed it has now.
        if (f.direction == "TX" && f.command == kCmdMode && f.body.substr(f.body.size() - 2) == "09") {
            EXPECT_EQ(f.baud, 9600u);
            modeAt = at;
        }
        if (f.direction == "TX" && f.command == kCmdMode && f.body.substr(f.body.size() - 2) == "27") {
            EXPECT_EQ(f.baud, 38400u);
        }
        if (f.direction == "TX" && f.command == kCmdReadRequest) {
            EXPECT_EQ(f.baud, 38400u);
            requestAt = at;
        }
        if (f.direction == "RX" && f.command == kCmdIdentifyAnswer) {
            EXPECT_EQ(f.baud, 9600u);
            ++identifyAnswers;
        }
        if (f.direction == "RX" && f.command == kCmdEnd) ++endFrames;
        if (f.direction == "RX" && f.command == kCmdData) {
            EXPECT_EQ(f.baud, 38400u);
            ++dataFrames;
            // "AAAANN" then NN data bytes in hex, then the checksum.
            const int address = std::stoi(f.body.substr(0, 4), nullptr, 16);
            const int n = std::stoi(f.body.substr(4, 2), nullptr, 16);
            for (int i = 0; i < n && address + i < kImageSize; ++i) {
                fromTrace.SetByte(address + i, static_cast<std::uint8_t>(
                                                   std::stoi(f.body.substr(6 + 2 * i, 2), nullptr, 16)));
            }
        }
    }
    EXPECT_EQ(identifyAnswers, 1);
    EXPECT_EQ(dataFrames, 512);
    EXPECT_EQ(endFrames, 1);
    ASSERT_GT(modeAt, 0u);
    ASSERT_GT(requestAt, modeAt);
    std::size_t speedChanges = 0;
    for (std::size_t i = modeAt; i < requestAt; ++i) {
        if (lines[i].event == "speed" && lines[i].baud == 38400) ++speedChanges;
    }
    EXPECT_EQ(speedChanges, 1u);
    // Every byte of the radio's memory came through the trace's received bytes.
    for (int a = 0; a < kImageSize; ++a) ASSERT_EQ(fromTrace.GetByte(a), radio.GetByte(a)) << "address " << a;
    EXPECT_EQ(lines.back().event, "close");
}

TEST(SerialTraceEndToEnd, TraceThatCannotBeWrittenLeavesTheTransferRunning) {
    test::TempDir dir;
    RadioSim sim;
    ASSERT_TRUE(sim.Running());
    const std::string tracePath = dir.File("no/folder/identify.trace");
    auto run = RunProgram("klr52m-cli", {"identify", "--device", sim.Path(), "--trace", tracePath});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("serial number: 0052A1F3"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("the serial trace was not written: " + tracePath + ": No such file or directory"),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace klr
