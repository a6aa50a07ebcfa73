// Overlay entries holding numbers they cannot mean: the program stops with an overlay error
// naming the entry (exit status 3) and writes nothing, instead of laying out a page or a sheet
// from an overflowed number.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

struct Case {
    const char* entry;
    const char* text;
    const char* command;  // run on a good image; "" for a command that needs none
    const char* named;    // what the message must name besides the entry
};

// clang-format off
const Case kCases[] = {
    {"GI_Sys_Printer_FrameFont", "2147483647", "", "font size"},
    {"GI_Sys_Printer_FontPoints", "0", "", "font size"},
    {"GI_Sys_Printer_Margins", "15, 99999999, 15, 15", "", "margin"},
    {"GI_Sys_Printer_Margins", "1e300, 15, 15, 15", "", "margin"},
    {"GI_Sys_TreeChangeDelay", "-5", "", "delay"},
    {"GI_Sheet_CallMemories_Style", "(FixedCols=99999999999)", "dump", "fixed columns"},
    {"GI_Sheet_CallMemories_Style", "(PrintFontRatio=0)", "dump", "percent"},
    {"GI_Sheet_CallMemories_Cells", "x\n:(LoopFrom 2147483647)\n{S(%CT_DirM.CL_DirM_Text[0])}x\n:(LoopTo)",
     "dump", "repeat count"},
    // One row more than the list holds: the 25th memory would be another list's bytes.
    {"GI_Sheet_CallMemories_Cells",
     "x\n{(@ch0=0)}x\n:(LoopFrom 25)\n{S(%CT_DirM.CL_DirM_Text[@ch0])(@ch0++)}x\n:(LoopTo)", "dump",
     "CL_DirM_Text[24] is past the end of CT_DirM (24 entries)"},
    {"GI_Sheet_CallMemories_Cells", "{S(%CL_Key_Trunk[8])}x", "dump", "CL_Key_Trunk (8 entries)"},
    {"GI_Sheet_CallMemories_Cells", "{S(Font=,,,99999,,,)(%CT_DirM.CL_DirM_Text[0])}x", "dump", "font"},
};
// clang-format on

TEST(OverlayNumbers, ImpossibleEntriesAreOverlayErrorsNamingTheEntry) {
    test::TempDir dir;
    const std::string installed = test::ReadFile(test::BinDir() + "KLR52M.OVL");
    const std::string image = dir.File("good.hcf");
    ASSERT_EQ(test::RunCli("new -o '" + image + "'", test::CliStderr::Dropped).status, 0);
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.entry) + " = " + c.text);
        // The first entry of a name wins, so the bad one goes in front of the installed overlay.
        const std::string data = dir.Path() + "/data";
        std::filesystem::create_directories(data);
        dir.Write("data/KLR52M.OVL", "#" + std::string(c.entry) + "\n" + c.text + "\n" + installed);
        std::filesystem::copy_file(test::BinDir() + "KLR52M_MPT.hcf", data + "/KLR52M_MPT.hcf",
                                   std::filesystem::copy_options::overwrite_existing);
        const std::string out = dir.File("out.hcf");
        const std::string args = std::string(c.command).empty()
                                     ? "new -o '" + out + "'"
                                     : std::string(c.command) + " '" + image + "' GI_Sheet_CallMemories";
        test::CliRun run = test::RunCli("--data '" + data + "/' " + args);
        EXPECT_EQ(run.status, 72) << run.output;  // the program's own data is damaged
        EXPECT_NE(run.output.find("Overlay error in '" + std::string(c.entry) + "'"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

}  // namespace
}  // namespace klr
