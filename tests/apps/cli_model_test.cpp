// klr52m-cli new, edit, get and check on the installed overlay and initial files: the codec and
// numbering examples end to end through clone data files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

using test::CliRun;

CliRun Cli(const std::string& args) { return test::RunCli(args, test::CliStderr::Dropped); }

class CliModel : public testing::Test {
protected:
    void SetUp() override {
        base_ = dir_.File("base.hcf");
        ASSERT_EQ(Cli("new -o '" + base_ + "'").status, 0);
    }
    std::string Q(const std::string& s) { return "'" + s + "'"; }

    test::TempDir dir_;
    std::string base_;
};

TEST_F(CliModel, EditThenGetReproducesTheCodecExamples) {
    std::string out = dir_.File("out.hcf");
    // 450.0187 is snapped to the grid and the timer's 13 to its step: both stored and told.
    CliRun edit = Cli("edit " + Q(base_) + " -o " + Q(out) +
                      " 'CT_Conv.CL_PersConv_FreqRx[0]=450.0187'"
                      " 'CL_Person_OwnPrefix=327' 'CL_TE_TL=13'"
                      " 'CT_Dtmf.CL_DtmfCode[0]=a*#1' 'CT_SelGrp.CL_SelGrp_Number[0]=12'");
    ASSERT_EQ(edit.status, 11);
    CliRun get = Cli("get " + Q(out) +
                     " 'CT_Conv.CL_PersConv_FreqRx[0]' 'CT_Conv.CL_PersConv_FreqTx[0]'"
                     " 'CT_Conv.CL_PersConv_FreqRx[1]' CL_Person_OwnPrefix CL_TE_TL"
                     " 'CT_Dtmf.CL_DtmfCode[0]' 'CT_SelGrp.CL_SelGrp_Number[0]'");
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.output,
              "450.01875\n"
              "<-\n"
              "\n"
              "327\n"
              "15\n"
              "A*#1\n"
              "12\twarning\n");  // 12 is no member of the own group fleet
    // A frequency off the grid, a prefix out of range, a star in a selective-group number: each
    // refused, and the file is not written.
    for (const char* step : {"'CT_Conv.CL_PersConv_FreqRx[1]=450.0011'", "CL_Person_OwnPrefix=328",
                             "'CT_SelGrp.CL_SelGrp_Number[0]=12*3'"}) {
        SCOPED_TRACE(step);
        const std::string again = dir_.File("again.hcf");
        EXPECT_EQ(Cli("edit " + Q(out) + " -o " + Q(again) + " " + step).status, 10);
        EXPECT_FALSE(std::ifstream(again).good());
    }
    CliRun limited = Cli("edit " + Q(out) + " -o " + Q(out) + " CL_TE_TL=12");
    ASSERT_EQ(limited.status, 11);
    EXPECT_EQ(Cli("get " + Q(out) + " CL_Person_OwnPrefix CL_TE_TL").output, "327\n10\n");
}

TEST_F(CliModel, KeysFollowTheGridAndTheAnswerFlag) {
    std::string out = dir_.File("keys.hcf");
    ASSERT_EQ(Cli("edit " + Q(base_) + " -o " + Q(out) +
                  " 'CT_Conv.CL_PersConv_FreqRx[0]=446.025'"
                  " 'CT_Conv.CL_PersConv_FreqTx[0]@space'")
                  .status,
              0);
    EXPECT_EQ(Cli("get " + Q(out) + " 'CT_Conv.CL_PersConv_FreqTx[0]'").output, "Inhibit\n");
    // Cancel keeps a channel in use; OK deletes it.
    ASSERT_EQ(
        Cli("--answer cancel edit " + Q(out) + " -o " + Q(out) + " 'CT_Conv.CL_PersConv_FreqRx[0]@delete'")
            .status,
        0);
    EXPECT_EQ(Cli("get " + Q(out) + " 'CT_Conv.CL_PersConv_FreqRx[0]'").output, "446.02500\n");
    ASSERT_EQ(Cli("edit " + Q(out) + " -o " + Q(out) + " 'CT_Conv.CL_PersConv_FreqRx[0]@delete'").status, 0);
    EXPECT_EQ(Cli("get " + Q(out) + " 'CT_Conv.CL_PersConv_FreqRx[0]'").output, "\n");
}

TEST_F(CliModel, NumberingOfBothModels) {
    std::string out = dir_.File("mpt.hcf");
    ASSERT_EQ(Cli("edit " + Q(base_) + " -o " + Q(out) + " CL_Person_FleetInd=2010").status, 0);
    EXPECT_EQ(Cli("get " + Q(out) + " CL_Person_FleetInd CL_Person_OwnNumber_Cps").output,
              "2010\nCPS only\n");

    std::string cpsBase = dir_.File("cps.hcf");
    ASSERT_EQ(Cli("--model cps new -o " + Q(cpsBase)).status, 0);
    std::string cps = dir_.File("cps2.hcf");
    ASSERT_EQ(Cli("--model cps edit " + Q(cpsBase) + " -o " + Q(cps) +
                  " CL_NetFleet_LargeFleet=1 CL_NetFleet_MiddleFleet=1 CL_NetFleet_SmallFleet=1"
                  " CL_Person_OwnNumber_Cps=26200")
                  .status,
              0);
    EXPECT_EQ(Cli("--model cps get " + Q(cps) + " CL_NetFleet_LargeFleet CL_Person_OwnNumber_Cps").output,
              " 1\n26200\n");
    // A group member is no own number: refused (and said so), the number stays.
    ASSERT_EQ(Cli("--model cps edit " + Q(cps) + " -o " + Q(cps) + " CL_Person_OwnNumber_Cps=20900").status,
              10);
    EXPECT_EQ(Cli("--model cps get " + Q(cps) + " CL_Person_OwnNumber_Cps").output, "26200\n");
}

TEST_F(CliModel, CheckAndBadInput) {
    EXPECT_EQ(Cli("check " + Q(base_)).status, 0);
    std::string out = dir_.File("warn.hcf");
    ASSERT_EQ(Cli("edit " + Q(base_) + " -o " + Q(out) + " 'CT_SelGrp.CL_SelGrp_Number[0]=12'").status, 0);
    CliRun check = Cli("check " + Q(out));
    EXPECT_EQ(check.status, 1);
    // The tree's title, not the sheet's id.
    EXPECT_NE(check.output.find("Selective Groups\n"), std::string::npos) << check.output;
    EXPECT_EQ(check.output.find("GI_Sheet"), std::string::npos) << check.output;
    EXPECT_EQ(Cli("get " + Q(base_) + " CL_No_Such_Cell").status, 64);
    EXPECT_EQ(Cli("edit " + Q(base_) + " -o " + Q(out) + " CL_Person_OwnPrefix").status, 64);
    EXPECT_EQ(Cli("get " + Q(dir_.File("missing.hcf")) + " CL_Person_OwnPrefix").status, 1);
}

// An entry number past a list's end is a usage error naming the list and its length; nothing is
// written, and the last entry still answers.
TEST_F(CliModel, EntryNumbersPastAListsEndAreUsageErrors) {
    struct Case {
        const char* cell;
        const char* list;
        int entries;
    };
    const Case cases[] = {
        {"CT_DirM.CL_DirM_Text", "CT_DirM", 24},       {"CL_DirM_Text", "CT_DirM", 24},
        {"CT_SelGrp.CL_SelGrp_Text", "CT_SelGrp", 16}, {"CT_Dtmf.CL_DtmfCode", "CT_Dtmf", 4},
        {"CT_Scrm.CL_Scrm_Code", "CT_Scrm", 5},        {"CL_Key_Trunk", "CL_Key_Trunk", 8},
        {"CL_Key_Conve", "CL_Key_Conve", 8},           {"CT_Conv.CL_PersConv_FreqRx", "CT_Conv", 32},
    };
    std::string out = dir_.File("out.hcf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const std::string past = std::string(c.cell) + "[" + std::to_string(c.entries) + "]";
        const std::string last = std::string(c.cell) + "[" + std::to_string(c.entries - 1) + "]";
        const std::string named = std::string(c.list) + " has " + std::to_string(c.entries) + " entries";
        CliRun edit = test::RunCli("edit " + Q(base_) + " -o " + Q(out) + " '" + past + "=1'");
        EXPECT_EQ(edit.status, 64);
        EXPECT_NE(edit.output.find(named), std::string::npos) << edit.output;
        EXPECT_FALSE(std::filesystem::exists(out)) << "an output was written";
        CliRun get = test::RunCli("get " + Q(base_) + " '" + past + "'");
        EXPECT_EQ(get.status, 64);
        EXPECT_NE(get.output.find(named), std::string::npos) << get.output;
        EXPECT_EQ(Cli("get " + Q(base_) + " '" + last + "'").status, 0);
    }
}

}  // namespace
}  // namespace klr
