// klr52m-cli's command line as a user meets it: the forms of options, help and version on
// standard output, usage faults as one line on stderr, and the exit status of each case.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/version.h"
#include "tests/support/radio_sim.h"
#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

struct Case {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the test's folder
    int status;
    std::string out;        // part of standard output
    std::string err;        // part of standard error
    std::string created{};  // a file the run leaves behind ("@" as above)
};

std::string InDir(std::string text, const std::string& dir) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir);
    return text;
}

TEST(CliCommandLine, EachCaseEndsWithItsStatusAndWords) {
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
        // usage faults: one line naming what is wrong and where help is, exit 64
        {"no_command", {}, 64, "", "a command is needed"},
        {"unknown_option", {"info", "--bogus", "x.hcf"}, 64, "", "--bogus"},
        {"unknown_command", {"frob"}, 64, "", "frob"},
        {"missing_value", {"read", "--port"}, 64, "", "--port"},
        {"missing_output", {"new"}, 64, "", "--output"},
        {"port_out_of_range", {"identify", "--port", "100"}, 64, "", "--port"},
        {"bad_choice", {"--model", "xyz", "info", "x.hcf"}, 64, "", "--model"},
        {"missing_file", {"info"}, 64, "", "FILE"},
        {"help_of_no_command", {"help", "frob"}, 64, "", "frob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        std::vector<std::string> args;
        for (const std::string& a : c.args) args.push_back(InDir(a, dir.Path()));
        test::ProgramRun run = test::RunProgram("klr52m-cli", args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        if (c.status == 64) {
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
            EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
        }
        if (!c.created.empty()) EXPECT_TRUE(std::filesystem::exists(InDir(c.created, dir.Path())));
    }
}

TEST(CliCommandLine, DoubleDashEndsTheOptionsBeforeAFileNamedWithADash) {
    test::TempDir dir;
    test::CliRun made = test::RunCli("new -o '" + dir.File("-radio.hcf") + "'");
    ASSERT_EQ(made.status, 0) << made.output;
    test::CliRun run =
        test::RunCli("info -- -radio.hcf", test::CliStderr::Merged, "cd '" + dir.Path() + "' &&");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("file: -radio.hcf"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace klr
