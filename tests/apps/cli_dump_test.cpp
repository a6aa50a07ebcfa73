// klr52m-cli dump, run as a program on a fixture overlay and clone file.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/clone_file_text.h"
#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

using test::CliRun;

CliRun RunDumpCli(const std::string& args) { return test::RunCli(args); }

const char* kOverlay =
    "#GI_Tree_Main_BasicCell\n\n"
    "#GI_Tree_Main_Body\n"
    "+Radio\n"
    " +{(%CallSheet:GI_Sheet_Chan)}Channels\n"
    " +{(%CallSheet:GI_Sheet_Maker)(Flag0=1)}Maker\n"
    " +{(%CallSheet:GI_Sheet_Note)}Note\n"
    "#GI_Sheet_Chan_Style\n(TitleString=Channels)(FixedRows=1)\n"
    "#GI_Sheet_Chan_BasicCell\n{<-}\n"
    "#GI_Sheet_Chan_Cells\n"
    "{^}No.|{W}Rx|Note\n"
    ":(LoopFrom 3)\n"
    "{(@ch0++)}\\(@ch0)|{S(%CT_Conv.CL_PersConv_FreqRx[@ch0])}000.00000|ch\\(@ch0+10)\n"
    ":(LoopTo)\n"
    "Two\\nlines|{+}x|a\\|b\n"
    "#GI_Sheet_Maker_Style\n\n#GI_Sheet_Maker_BasicCell\n\n#GI_Sheet_Maker_Cells\nsecret\n"
    "#GI_Sheet_Note_Style\n\n#GI_Sheet_Note_BasicCell\n\n#GI_Sheet_Note_Cells\n\\_note\\_|\nAAD|{(%CT_Aad.CL_"
    "Aad_Value[0])}0000\n"
    "Opening|{(%CL_Comm_OpeningText)}000000000000\n";

TEST(CliDump, RendersSheetsWithLoopsAndCounters) {
    test::TempDir dir;
    // The fixture's entries come first, so they win over any of the same name; the system
    // texts supply what opening a file needs.
    dir.Write("KLR52M.OVL", std::string(kOverlay) +
                                test::ReadFile(test::SourceDir() + "data/overlay/10_system.ovl") +
                                "#End_Of_Ovl\n");
    cmcEeprom image;
    test::MakeSignedImage(image);
    // Conventional channels of 18 bytes from 608: receive frequency in Hz (big-endian), byte 12
    // bit 7 = not in use. Channel 1 holds 450.0125 MHz, channel 2 is empty, channel 3 holds a
    // frequency no radio can take (a warning).
    auto channel = [&image](int k, std::uint32_t hz, std::uint8_t flags) {
        const int a = 608 + 18 * k;
        for (int i = 0; i < 4; ++i) image.SetByte(a + i, static_cast<std::uint8_t>(hz >> (24 - 8 * i)));
        image.SetByte(a + 12, flags);
    };
    channel(1, 450012500, 0x00);
    channel(2, 450012500, 0x80);
    channel(3, 1000, 0x00);
    // One area-addressing entry (count at 3913, 2 bytes from 3914) whose 10-bit value 1000 is
    // beyond what any network type allows: a warning.
    image.SetByte(3913, 1);
    image.SetByte(3914, 0x03);
    image.SetByte(3915, 0xE8);
    // The opening text, a text of the radio's display: dumped as its characters.
    const char opening[] = {'H', 'i', ' ', static_cast<char>(0xE9), 0};
    for (int k = 0; k < 5; ++k) image.SetByte(4405 + k, static_cast<std::uint8_t>(opening[k]));
    const std::string file = dir.Write("radio.hcf", test::JoinLines(test::CloneFileLines(image)));
    const std::string data = "--data '" + dir.Path() + "/' ";

    // Data cells show the cell handler's text; captions show as written.
    CliRun one = RunDumpCli(data + "dump '" + file + "' GI_Sheet_Chan");
    EXPECT_EQ(one.status, 0) << one.output;
    EXPECT_EQ(one.output,
              "No. | Rx | Note\n"
              "1 | 450.01250 | ch11\n"
              "2 |  | ch12\n"
              "3 | !0.00100 | ch13\n"
              "Two lines |  | a|b\n");

    // Every sheet of the tree, maker pages only in maker mode; a warning is marked "!".
    CliRun all = RunDumpCli(data + "dump '" + file + "'");
    EXPECT_EQ(all.status, 0) << all.output;
    EXPECT_EQ(all.output,
              "[GI_Sheet_Chan]\n"
              "No. | Rx | Note\n"
              "1 | 450.01250 | ch11\n"
              "2 |  | ch12\n"
              "3 | !0.00100 | ch13\n"
              "Two lines |  | a|b\n"
              "\n"
              "[GI_Sheet_Note]\n"
              " note \n"
              "AAD | !1000\n"
              "Opening | Hi \u00e9\n");
    CliRun maker = RunDumpCli(data + "--maker dump '" + file + "'");
    EXPECT_NE(maker.output.find("[GI_Sheet_Maker]\nsecret\n"), std::string::npos) << maker.output;

    CliRun unknown = RunDumpCli(data + "dump '" + file + "' GI_Sheet_None");
    EXPECT_EQ(unknown.status, 64);
    EXPECT_NE(unknown.output.find("no sheet named 'GI_Sheet_None'"), std::string::npos);
    CliRun missing = RunDumpCli(data + "dump '" + dir.File("none.hcf") + "'");
    EXPECT_EQ(missing.status, 1);
}

}  // namespace
}  // namespace klr
