// klr52m-cli diff on the installed overlay and initial file: a cell of each family of pages
// edited through the real cell handler shows as page | row | column: A -> B, a byte no cell
// shows as its address, and files that cannot be compared say which and why.
#include <gtest/gtest.h>

#include <cstdio>

#include "image/clone_file.h"
#include "shell/file_open.h"
#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

using test::CliRun;

std::string Q(const std::string& s) { return "'" + s + "'"; }

class CliDiff : public testing::Test {
protected:
    void SetUp() override {
        base_ = dir_.File("base.hcf");
        ASSERT_EQ(test::RunCli("new -o " + Q(base_)).status, 0);
    }
    // The base edited by steps, saved as name.
    std::string Edited(const std::string& name, const std::string& steps, const std::string& flags = "") {
        std::string out = dir_.File(name);
        // 11: saved with a value limited to the cell's grid, as a snapped frequency is.
        const int status = test::RunCli(flags + " edit " + Q(base_) + " -o " + Q(out) + " " + steps).status;
        EXPECT_TRUE(status == 0 || status == 11) << steps << ": " << status;
        return out;
    }

    test::TempDir dir_;
    std::string base_;
};

TEST_F(CliDiff, NamesTheDifferingCellOfEachFamily) {
    struct Case {
        const char* step;
        const char* line;  // the first line diff prints
    };
    const Case cases[] = {
        // Personal, message and call cells.
        {"CL_Person_OwnPrefix=327", "Own Identity and Fleets - MPT 1343 Numbering | Prefix: 200 -> 327"},
        {"'CT_SelGrp.CL_SelGrp_Number[0]=12'", "Selective Groups | 1 | Dialled number: (blank) -> 12"},
        {"CL_Comm_OpeningText=HELLO",
         "TR-R52M Hand-Held Radio for MPT 1327 Trunking | Opening text: TR-R52M -> HELLO"},
        // Network and trunking cells.
        {"CL_NetId_ChSpacing@space", "Network Identity | Channel spacing: 12.5 kHz -> 25 kHz"},
        // Radio settings and channel cells.
        {"CL_Comm_TOTTimer=90", "Common Settings | Time-out timer: 60 -> 90"},
        {"'CT_Conv.CL_PersConv_FreqRx[3]=450.0187'",
         "Conventional Channels | 4 | Receive, MHz: (blank) -> 450.01875"},
    };
    for (const Case& c : cases) {
        std::string edited = Edited("edited.hcf", c.step);
        CliRun run = test::RunCli("diff " + Q(base_) + " " + Q(edited), test::CliStderr::Merged);
        EXPECT_EQ(run.status, 1) << c.step;
        EXPECT_EQ(run.output.substr(0, run.output.find('\n')), c.line) << run.output;
        // Swapped files swap the values.
        CliRun back = test::RunCli("diff " + Q(edited) + " " + Q(base_));
        std::string line = c.line;
        size_t colon = line.rfind(": "), arrow = line.find(" -> ", colon);
        std::string swapped = line.substr(0, colon + 2) + line.substr(arrow + 4) + " -> " +
                              line.substr(colon + 2, arrow - colon - 2);
        EXPECT_EQ(back.output.substr(0, back.output.find('\n')), swapped);
    }
}

TEST_F(CliDiff, MakerPagesOnlyWithMaker) {
    std::string edited = Edited("maker.hcf", "CL_Maker_RXMuteTimer@space", "--maker");
    CliRun plain = test::RunCli("diff " + Q(base_) + " " + Q(edited));
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.output, "1 differing cells on maker pages not shown (--maker shows them)\n");
    CliRun maker = test::RunCli("--maker diff " + Q(base_) + " " + Q(edited));
    EXPECT_EQ(maker.status, 1);
    EXPECT_EQ(maker.output, "Maker Alignment - Synthesizer and Power Save | Receive mute: 0.015 -> 0.016\n");
}

TEST_F(CliDiff, EqualFilesAndBytesOfNoCell) {
    EXPECT_EQ(test::RunCli("diff " + Q(base_) + " " + Q(base_)).status, 0);
    EXPECT_EQ(test::RunCli("diff " + Q(base_) + " " + Q(base_)).output, "");

    cmcEeprom image(kImageSize);
    ASSERT_EQ(LoadCloneFile(base_, image), FileErr::None);
    const std::uint8_t was = image.GetByte(0x1FF0);
    image.SetByte(0x1FF0, static_cast<std::uint8_t>(was ^ 0x5A));
    std::string patched = dir_.File("patched.hcf");
    ASSERT_EQ(SaveCloneFile(patched, image), FileErr::None);
    CliRun run = test::RunCli("diff " + Q(base_) + " " + Q(patched));
    EXPECT_EQ(run.status, 1);
    char line[64];
    std::snprintf(line, sizeof line, "0x1FF0: %02X -> %02X\n", was, was ^ 0x5A);
    EXPECT_EQ(run.output, line);
}

TEST_F(CliDiff, FilesThatCannotBeCompared) {
    std::string damaged = dir_.Write("damaged.hcf", "24570000\r\n#MapRev=5\r\n0000zz\r\n");
    std::string otherModel = dir_.Write("other.hcf", "24580000\r\n#MapRev=5\r\n");
    for (const std::string& file : {damaged, otherModel, dir_.File("missing.hcf")}) {
        CliRun run = test::RunCli("diff " + Q(base_) + " " + Q(file));
        EXPECT_EQ(run.status, 2) << file;
        EXPECT_NE(run.output.find("cannot compare '" + file + "'"), std::string::npos) << run.output;
    }
    EXPECT_EQ(test::RunCli("diff " + Q(base_)).status, 64);
}

}  // namespace
}  // namespace klr
