// klr52m-cli print, run as a program on the installed data, without a display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

// Without a display, as on a machine with no desktop session.
int RunCli(const std::string& args, std::string* output = nullptr) {
    test::CliRun run = test::RunCli(args, test::CliStderr::Merged, "env -u DISPLAY -u WAYLAND_DISPLAY");
    if (output) *output += run.output;
    return run.status;
}

int PdfPages(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (pdf.rfind("%PDF", 0) != 0) return -1;
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

TEST(CliPrint, NewImagePrintsEveryPrintableSheetAndOneNamedSheet) {
    test::TempDir dir;
    const std::string image = dir.File("new.hcf");
    ASSERT_EQ(RunCli("new -o '" + image + "'"), 0);
    std::string out;
    const int status = RunCli("print '" + image + "' -o '" + dir.File("all.pdf") + "'", &out);
    if (status == 69) GTEST_SKIP() << "built without Qt print support";
    ASSERT_EQ(status, 0) << out;
    const int pages = PdfPages(dir.File("all.pdf"));
    EXPECT_GT(pages, 10);
    EXPECT_NE(out.find(std::to_string(pages) + " pages written"), std::string::npos) << out;

    // Every page names the file and says which of how many it is (read back with pdftotext).
    if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
        const std::string text = dir.File("all.txt");
        ASSERT_EQ(std::system(("pdftotext '" + dir.File("all.pdf") + "' '" + text + "'").c_str()), 0);
        std::ifstream in(text);
        const std::string words((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string n = std::to_string(pages);
        EXPECT_TRUE(
            std::regex_search(words, std::regex("new\\.hcf\\s+\\d{4}-\\d\\d-\\d\\d\\s+page 1 of " + n)));
        EXPECT_TRUE(std::regex_search(words, std::regex("page " + n + " of " + n)));
    }
    // List pages without an entry in use are left out when asked.
    ASSERT_EQ(RunCli("print --skip-empty-lists '" + image + "' -o '" + dir.File("some.pdf") + "'"), 0);
    const int some = PdfPages(dir.File("some.pdf"));
    EXPECT_GT(some, 0);
    EXPECT_LT(some, pages);

    EXPECT_EQ(RunCli("print '" + image + "' -o '" + dir.File("conv.pdf") + "' GI_Sheet_Conv"), 0);
    EXPECT_EQ(PdfPages(dir.File("conv.pdf")), 1);

    EXPECT_EQ(RunCli("print '" + image + "' -o '" + dir.File("x.pdf") + "' GI_Sheet_NoSuchSheet"), 64);
    EXPECT_EQ(RunCli("print '" + image + "'"), 64);  // no output named
}

}  // namespace
}  // namespace klr
