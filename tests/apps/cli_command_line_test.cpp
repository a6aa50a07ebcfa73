// klr52m-cli's command line as a user meets it: the forms of options, help and version on
// standard output, usage faults as one line on stderr, files named with the system's reason,
// and each status of the exit-status table with a case that produces it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "image/clone_file.h"
#include "platform/version.h"
#include "shell/file_open.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/radio_sim.h"
#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

struct Case {
    const char* name;
    std::vector<std::string> args;  // "@" stands for a folder holding the files below
    int status;
    std::string out;         // part of standard output
    std::string err;         // part of standard error ("@" as above)
    std::string created{};   // a file the run leaves behind ("@" as above)
    std::string stdoutTo{};  // where standard output goes instead of a pipe
    std::string absent{};    // text that must not appear anywhere
};

std::string InDir(std::string text, const std::string& dir) {
    for (std::size_t at = 0; (at = text.find('@', at)) != std::string::npos; at += dir.size())
        text.replace(at, 1, dir);
    return text;
}

// The files the cases name: a clean image, one whose call options warn, a text that is not
// clone data, and a folder.
void MakeFixtures(const test::TempDir& dir) {
    cmcEeprom image(kImageSize);
    ASSERT_EQ(LoadCloneFile(test::BinDir() + "KLR52M_MPT.hcf", image), FileErr::None);
    dir.Write("good.hcf", test::JoinLines(test::CloneFileLines(image)));
    for (int a = 0x0E80; a < 0x1080; ++a) image.SetByte(a, 0xFF);
    dir.Write("warn.hcf", test::JoinLines(test::CloneFileLines(image)));
    dir.Write("text.hcf", "not clone data\n");
    std::filesystem::create_directory(dir.File("folder"));
}

class CliCommandLine : public ::testing::Test {
protected:
    void SetUp() override { cmcGTex::SetCurrent(&overlay); }
    void TearDown() override { cmcGTex::SetCurrent(nullptr); }
    cmcGTex overlay{test::BinDir() + "KLR52M.OVL"};
};

TEST_F(CliCommandLine, EachCaseEndsWithItsStatusAndWords) {
    const std::string rootHelp = "Exit status:";
    const std::string readExample = "klr52m-cli read --port 1 -o radio.hcf";
    const Case cases[] = {
        // help and version on stdout, exit 0
        {"help_long", {"--help"}, 0, rootHelp, ""},
        {"help_short", {"-h"}, 0, rootHelp, ""},
        {"help_word", {"help"}, 0, rootHelp, ""},
        {"help_of_a_command", {"help", "read"}, 0, readExample, ""},
        {"command_help", {"read", "--help"}, 0, readExample, ""},
        {"version", {"--version"}, 0, std::string("klr52m-cli ") + KLR_VERSION + "\n", ""},
        // the forms of an option with a value
        {"long_with_equals", {"new", "--output=@/a.hcf"}, 0, "", "", "@/a.hcf"},
        {"long_then_value", {"new", "--output", "@/b.hcf"}, 0, "", "", "@/b.hcf"},
        {"short_then_value", {"new", "-o", "@/c.hcf"}, 0, "", "", "@/c.hcf"},
        {"short_joined", {"new", "-o@/d.hcf"}, 0, "", "", "@/d.hcf"},
        {"global_option_after_the_command", {"new", "-o", "@/e.hcf", "--model", "cps"}, 0, "", "", "@/e.hcf"},
        // 64: usage faults, one line naming what is wrong and where help is
        {"no_command", {}, 64, "", "a command is needed"},
        {"unknown_option", {"info", "--bogus", "x.hcf"}, 64, "", "--bogus"},
        {"unknown_command", {"frob"}, 64, "", "frob"},
        {"missing_value", {"read", "--port"}, 64, "", "--port"},
        {"missing_output", {"new"}, 64, "", "--output"},
        {"port_out_of_range", {"identify", "--port", "100"}, 64, "", "--port"},
        {"bad_choice", {"--model", "xyz", "info", "x.hcf"}, 64, "", "--model"},
        {"missing_file", {"info"}, 64, "", "FILE"},
        {"help_of_no_command", {"help", "frob"}, 64, "", "frob"},
        {"write_with_nobody_to_ask", {"write", "@/good.hcf", "--device", "@/port"}, 64, "", "add --yes"},
        // the clone data file's own numbers, with the path and the reason
        {"info_of_a_missing_file", {"info", "@/none.hcf"}, 1, "", "@/none.hcf: No such file or directory"},
        {"info_of_a_folder", {"info", "@/folder"}, 1, "", "@/folder: Is a directory"},
        {"info_of_other_text",
         {"info", "@/text.hcf"},
         6,
         "",
         "@/text.hcf: The file is damaged: a line is not in the clone data format"},
        // check: 0 clean, 1 warnings by the tree's page titles, 66 no input
        {"check_clean", {"check", "@/good.hcf"}, 0, "", ""},
        {"check_warnings", {"check", "@/warn.hcf"}, 1, "Call Options\n", "", "", "", "GI_Sheet"},
        {"check_of_a_missing_file", {"check", "@/none.hcf"}, 66, "", "@/none.hcf: No such file or directory"},
        // write: refused before the radio is touched
        {"write_of_a_missing_file",
         {"write", "@/none.hcf", "--yes", "--device", "@/port"},
         66,
         "",
         "@/none.hcf: No such"},
        {"write_of_other_text",
         {"write", "@/text.hcf", "--yes", "--device", "@/port"},
         65,
         "",
         "@/text.hcf: The file is damaged"},
        {"write_declined",
         {"--answer", "cancel", "write", "@/good.hcf", "--device", "@/port"},
         75,
         "",
         "not written"},
        // 73: an output that cannot be created
        {"new_into_a_missing_folder",
         {"new", "-o", "@/no/x.hcf"},
         73,
         "",
         "@/no/x.hcf: No such file or directory"},
        {"new_onto_a_folder", {"new", "-o", "@/folder"}, 73, "", "@/folder: Is a directory"},
        {"print_into_a_missing_folder",
         {"print", "@/good.hcf", "-o", "@/no/x.pdf"},
         73,
         "",
         "@/no/x.pdf: No such file"},
        // 74: writing the output failed
        {"dump_to_a_full_disk", {"dump", "@/good.hcf"}, 74, "", "No space left on device", "", "/dev/full"},
        // 72: the program's own data missing
        {"installation_fault",
         {"--data", "@/folder", "info", "@/good.hcf"},
         72,
         "",
         "@/folder/ has no overlay"},
        // 2: the device did not open; named in the command line's words, no cable check-list
        {"missing_device",
         {"identify", "--device", "@/none", "--port", "3"},
         2,
         "",
         "@/none (--port 3) could not be opened",
         "",
         "",
         "Please check"},
        {"device_that_is_a_file",
         {"identify", "--device", "@/good.hcf"},
         2,
         "",
         "is not a serial device",
         "",
         "",
         "Please check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        MakeFixtures(dir);
        std::vector<std::string> args;
        for (const std::string& a : c.args) args.push_back(InDir(a, dir.Path()));
        test::ProgramRun run = test::RunProgram("klr52m-cli", args, c.stdoutTo);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(InDir(c.err, dir.Path())), std::string::npos) << run.err;
        if (!c.absent.empty()) {
            EXPECT_EQ((run.out + run.err).find(c.absent), std::string::npos) << run.out << run.err;
        }
        if (c.status == 64) {
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
            EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
        }
        if (!c.created.empty()) { EXPECT_TRUE(std::filesystem::exists(InDir(c.created, dir.Path()))); }
    }
}

TEST_F(CliCommandLine, DoubleDashEndsTheOptionsBeforeAFileNamedWithADash) {
    test::TempDir dir;
    test::CliRun made = test::RunCli("new -o '" + dir.File("-radio.hcf") + "'");
    ASSERT_EQ(made.status, 0) << made.output;
    test::CliRun run =
        test::RunCli("info -- -radio.hcf", test::CliStderr::Merged, "cd '" + dir.Path() + "' &&");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("file: -radio.hcf"), std::string::npos) << run.output;
}

TEST_F(CliCommandLine, PortOverrideWithoutQuotesIsTakenAndALineNotUnderstoodIsReportedOnce) {
    test::TempDir config;
    const std::string device = config.File("ttyUSB3");
    std::filesystem::create_directory(config.File("klr52m"));
    const std::string settings = config.Write("klr52m/settings.ini",
                                              "[Software\\Zerk\\KL-R52M(MPT)\\Ports]\n"
                                              "COM3=" +
                                                  device +
                                                  "\n"
                                                  "this line means nothing\n");
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    test::ProgramRun run = test::RunProgram("klr52m-cli", {"identify", "--port", "3"});
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(device + " (--port 3) could not be opened"), std::string::npos) << run.err;
    const std::string problem = settings + ":3: ";
    const std::size_t first = run.err.find(problem);
    EXPECT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(problem, first + 1), std::string::npos) << "once: " << run.err;
}

}  // namespace
}  // namespace klr
