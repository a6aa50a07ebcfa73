// klr52m-cli on the installed overlay and the model's initial file: every page of the tree
// dumps, for both numbering schemes, in normal and in maker mode, and shows no warning.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "tests/data/installed_overlay.h"
#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

using test::CliRun;
using test::RunCli;

TEST(CliOnInstalledData, EveryPageOfTheInitialFileDumpsWithoutWarnings) {
    test::InstalledOverlay ovl;
    struct Mode {
        const char* flags;
        bool cps;
        bool maker;
    } modes[] = {{"", false, false},
                 {"--maker ", false, true},
                 {"--model cps ", true, false},
                 {"--model cps --maker ", true, true}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.flags);
        std::string file = test::BinDir() + (m.cps ? "KLR52M_CPS.hcf" : "KLR52M_MPT.hcf");
        CliRun run = RunCli(std::string(m.flags) + "dump '" + file + "'");
        ASSERT_EQ(run.status, 0) << run.output.substr(0, 2000);

        std::set<std::string> expected, dumped;
        for (const auto& node : ovl.TreeNodes(m.cps, m.maker))
            expected.insert("[" + *node.cell.parameter + "]");
        std::istringstream lines(run.output);
        std::string line, sheet;
        while (std::getline(lines, line)) {
            if (!line.empty() && line[0] == '[') {
                sheet = line;
                dumped.insert(line);
                continue;
            }
            // A cell with a warning starts with "!".
            EXPECT_FALSE(line.rfind("!", 0) == 0 || line.find(" | !") != std::string::npos)
                << sheet << ": " << line;
        }
        EXPECT_EQ(dumped, expected);
    }
}

// A new file is the model's default image: it opens, and the warning check finds nothing.
TEST(CliOnInstalledData, NewFileChecksClean) {
    test::TempDir dir;
    for (const char* model : {"", "--model cps "}) {
        SCOPED_TRACE(model);
        std::string file = dir.File(std::string(*model ? "cps" : "mpt") + ".hcf");
        CliRun made = RunCli(std::string(model) + "new -o '" + file + "'");
        ASSERT_EQ(made.status, 0) << made.output;
        CliRun check = RunCli(std::string(model) + "check '" + file + "'");
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_EQ(RunCli("info '" + file + "'").status, 0);
    }
}

}  // namespace
}  // namespace klr
