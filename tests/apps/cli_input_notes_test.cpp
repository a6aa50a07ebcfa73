// The cell handler's table of refused, limited and stored input through klr52m-cli edit: the
// exit status tells them apart, stderr says why, and a refused step writes no file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tests/support/input_note_cases.h"
#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

using test::Outcome;

std::string Q(const std::string& s) { return "'" + s + "'"; }

// The text of a `get` line without its warning mark.
std::string ShownText(std::string line) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
    line = line.substr(0, line.find('\t'));
    const size_t b = line.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : line.substr(b);
}

TEST(CliInputNotes, EditRefusesLimitsOrStoresAsTheCellsDo) {
    test::TempDir dir;
    const std::string base = dir.File("base.hcf");
    ASSERT_EQ(test::RunCli("new -o " + Q(base), test::CliStderr::Dropped).status, 0);
    for (const test::InputNoteCase& c : test::InputNoteCases()) {
        SCOPED_TRACE(std::string(c.cell) + " = '" + c.typed + "'");
        const std::string out = dir.File("out.hcf");
        std::remove(out.c_str());
        const test::CliRun edit =
            test::RunCli("edit " + Q(base) + " -o " + Q(out) + " " + Q(std::string(c.cell) + "=" + c.typed));
        const int expected = c.outcome == Outcome::Stored ? 0 : c.outcome == Outcome::Limited ? 11 : 10;
        EXPECT_EQ(edit.status, expected) << edit.output;
        if (c.says) { EXPECT_NE(edit.output.find(c.says), std::string::npos) << edit.output; }
        if (c.outcome == Outcome::Refused) {
            EXPECT_FALSE(std::ifstream(out).good()) << "a refused edit wrote its file";
            continue;
        }
        EXPECT_TRUE(edit.output.empty() == (c.outcome == Outcome::Stored)) << edit.output;
        const test::CliRun get = test::RunCli("get " + Q(out) + " " + Q(c.cell), test::CliStderr::Dropped);
        EXPECT_EQ(ShownText(get.output), c.shown);
    }
}

}  // namespace
}  // namespace klr
