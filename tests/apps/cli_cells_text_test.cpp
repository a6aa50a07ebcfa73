// klr52m-cli dump --cells and edit --from: the whole image as name=value text and back.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

using test::CliRun;

// Wraps a path in single quotes so that a path with spaces stays one argument in the command line
// RunCli runs.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The changes cover a typed text, a frequency that makes a channel row, choice cells stepped
// with Space and a number.
const char* kChanges =
    " 'CL_Comm_OpeningText=FLEET 7' 'CT_Conv.CL_PersConv_FreqRx[2]=425.5'"
    " 'CT_Conv.CL_PersConv_RfPower[2]@space' 'CL_Person_RfPowerSelection@space' 'CL_TE_NC1=5'";

// For each model, a fresh image is edited with kChanges and dumped as cells text. That text,
// applied with --from to another fresh file, must rebuild the same dump and the same bytes.
TEST(CliCellsText, DumpAppliedToAFreshFileRebuildsTheImageInBothModels) {
    test::TempDir dir;
    for (const std::string model : {"mpt", "cps"}) {
        SCOPED_TRACE(model);
        // The global options come before the command word and go in front of every run below, so
        // all files of one pass share one model.
        const std::string opts = "--model " + model + " --maker ";
        const std::string fresh = dir.File(model + "-fresh.hcf");
        const std::string changed = dir.File(model + "-changed.hcf");
        const std::string copy = dir.File(model + "-copy.hcf");
        ASSERT_EQ(test::RunCli(opts + "new -o " + Quoted(fresh)).status, 0);
        // kChanges starts with a space, so it can follow the output path directly.
        ASSERT_EQ(test::RunCli(opts + "edit " + Quoted(fresh) + " -o " + Quoted(changed) + kChanges).status,
                  0);
        // Uses EXPECT rather than ASSERT because the lambda returns a value. Stderr is dropped so
        // that only the dumped text is compared.
        auto dump = [&](const std::string& file) {
            CliRun run = test::RunCli(opts + "dump " + Quoted(file) + " --cells", test::CliStderr::Dropped);
            EXPECT_EQ(run.status, 0);
            return run.output;
        };
        const std::string text = dump(changed);
        // Without a difference from the fresh dump, the round trip below would pass trivially.
        ASSERT_NE(text, dump(fresh));
        EXPECT_NE(text.find("CL_Comm_OpeningText=FLEET 7\n"), std::string::npos);
        // A frequency typed as 425.5 is dumped with five decimals, as 425.50000.
        EXPECT_NE(text.find("CT_Conv.CL_PersConv_FreqRx[2]=425.50000\n"), std::string::npos);

        // A comment line and a blank line go in front to show that --from skips both.
        const std::string cells = dir.Write(model + ".txt", "# radio 7\n\n" + text);
        CliRun edit =
            test::RunCli(opts + "edit " + Quoted(fresh) + " --from " + Quoted(cells) + " -o " + Quoted(copy));
        EXPECT_EQ(edit.status, 0) << edit.output;
        EXPECT_EQ(dump(copy), text);
        // Both the dumps and the bytes must be equal: the text alone has to reproduce the whole
        // edited image.
        EXPECT_EQ(test::ReadFile(copy), test::ReadFile(changed));
    }
}

TEST(CliCellsText, EveryBadLineIsReportedWithItsNumberAndNothingIsWritten) {
    test::TempDir dir;
    const std::string file = dir.File("radio.hcf");
    const std::string out = dir.File("out.hcf");
    ASSERT_EQ(test::RunCli("new -o " + Quoted(file)).status, 0);
    const std::string cells = dir.Write("cells.txt",
                                        "# comment\n"
                                        "\n"
                                        "CL_Comm_OpeningText=GOOD\n"
                                        "CL_Nonsense=1\n"
                                        "CL_Comm_OpeningText\n"
                                        "CL_Person_RfPowerSelection=Maximum\n"
                                        "=4\n"
                                        "CT_Bogus.CL_TE_NC1=3\n"
                                        "CT_Conv.CL_PersConv_FreqRx[x]=425.5\n");
    CliRun run = test::RunCli("edit " + Quoted(file) + " --from " + Quoted(cells) + " -o " + Quoted(out));
    EXPECT_NE(run.status, 0);
    for (const char* message : {
             "line 4: unknown cell 'CL_Nonsense'",
             "line 5: expected name=value",
             "line 6: CL_Person_RfPowerSelection does not take 'Maximum' (it shows 'High')",
             "line 7: expected name=value",
             "line 8: unknown category 'CT_Bogus'",
             "line 9: bad index in 'CT_Conv.CL_PersConv_FreqRx[x]'",
         }) {
        EXPECT_NE(run.output.find(message), std::string::npos) << message << "\n" << run.output;
    }
    EXPECT_EQ(run.output.find("line 3"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace klr
