// klr52m-cli info, run as a program: exit status = the file result code, the overlay's message.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "image/clone_file.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

using test::CloneFileLines;
using test::JoinLines;

using test::CliRun;
using test::RunCli;

// Single quotes keep a path that contains spaces as one word on the command line that RunCli runs.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Each case gives a clone file's text (or no file), the exit status the program must end with, and
// a piece of the message it must print; the statuses run from 0 for a usable file up to 9.
TEST(CliInfo, ExitStatusIsTheFileResult) {
    test::TempDir dir;
    cmcEeprom good;
    test::MakeSignedImage(good);
    // Copies the signed good image, changes one byte and returns it as clone-file text, so the
    // file's layout stays intact and only its content differs.
    auto withByte = [&](int address, std::uint8_t value) {
        cmcEeprom image;
        image.Assign(good);
        image.SetByte(address, value);
        return JoinLines(CloneFileLines(image));
    };
    // Applies the given change to the text lines of the good image's clone file, so a case can
    // rewrite a header line or drop the last line without touching the image itself.
    auto lines = [&](const std::function<void(std::vector<std::string>&)>& change) {
        auto l = CloneFileLines(good);
        change(l);
        return JoinLines(l);
    };
    struct Case {
        const char* name;
        std::string text;  // empty: the file does not exist
        int status;
        const char* message;
    } cases[] = {
        {"valid", JoinLines(CloneFileLines(good)), 0, "data revision: 2"},
        {"missing", "", 1, "The file cannot be opened."},
        {"model", lines([](auto& l) { l[0] = "24580000"; }), 3, "another radio model"},
        {"extra", lines([](auto& l) { l[0] = "24570001"; }), 4, "another variant"},
        {"maprev", lines([](auto& l) { l[2] = "#MapRev=4"; }), 5, "incompatible version"},
        {"format", lines([](auto& l) { l[7] = "000000"; }), 6, "not in the clone data format"},
        {"coverage", lines([](auto& l) { l.pop_back(); }), 7, "part of the radio's memory is missing"},
        {"signature", withByte(0x0088, 0x04), 8, "does not hold valid data"},
        {"newer", withByte(0x112F, 0x03), 9, "newer version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty text names a file in the temporary folder that is never written, which is what
        // the "missing" case expects to fail on.
        std::string path =
            c.text.empty() ? dir.File("missing.hcf") : dir.Write(std::string(c.name) + ".hcf", c.text);
        CliRun run = RunCli("info " + Quoted(path));
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // Only a failure must also show the program's title and the general headline; the valid
        // case is checked for its message alone.
        if (c.status != 0) {
            EXPECT_NE(run.output.find("KL-R52M Cloning Software"), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("The clone data file could not be used."), std::string::npos);
        }
    }
}

TEST(CliInfo, DataFolderSuppliesTheOverlay) {
    test::TempDir data;
    // This overlay holds just the title, the headline and the open-error text, so every text
    // checked below has to come from it.
    data.Write("KLR52M.OVL",
               "#GI_Sys_AppTitle\nOther title\n#GI_Mess_FileErr_Headline\nHeadline here\n"
               "#GI_Mess_FileErr_FileOpen\nOpen text here\n#End_Of_Ovl\n");
    CliRun run = RunCli("--data " + Quoted(data.Path()) + " info " + Quoted(data.File("none.hcf")));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Other title"), std::string::npos) << run.output;
    // The expected order is the overlay's headline, a blank line, the path with the system's error
    // text, another blank line, and then the overlay's text for a file that cannot be opened.
    EXPECT_NE(run.output.find("Headline here\n\n" + data.File("none.hcf") +
                              ": No such file or directory\n\nOpen text here"),
              std::string::npos)
        << run.output;

    // A data folder without an overlay: one line that names the folder and the file looked for.
    test::TempDir empty;
    cmcEeprom good;
    test::MakeSignedImage(good);
    const std::string file = empty.Write("good.hcf", JoinLines(CloneFileLines(good)));
    run = RunCli("--data " + Quoted(empty.Path()) + " info " + Quoted(file));
    // The installation fault has a status of its own: 3 is the file's "another radio model".
    EXPECT_EQ(run.status, 72);
    // The whole output must be this one line: the folder path followed by a slash, and the full
    // path of the overlay that was looked for.
    EXPECT_EQ(run.output, "klr52m-cli: the data folder " + empty.Path() + "/ has no overlay (looked for " +
                              empty.File("KLR52M.OVL") + ")\n");

    // An overlay without the program's texts still stops with the installation fault.
    empty.Write("KLR52M.OVL", "#Something_Else\nx\n#End_Of_Ovl\n");
    run = RunCli("--data " + Quoted(empty.Path()) + " info " + Quoted(file));
    EXPECT_EQ(run.status, 72);
    // The report names the missing entry GI_Sys_AppTitle, which this overlay does not hold.
    EXPECT_NE(run.output.find("GTEX Error !\nThe index 'GI_Sys_AppTitle' was not found."), std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace klr
