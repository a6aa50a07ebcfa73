// klr52m-cli export and import: table pages as CSV and back through the cell handler.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

using test::CliRun;

// Single quotes keep a path that contains spaces as one word on the command line that RunCli runs.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// A radio with a conventional channel on the third row.
std::string RadioWithAChannel(const test::TempDir& dir, const std::string& opts) {
    const std::string file = dir.File("radio.hcf");
    // opts is placed directly in front of the command, so it is either empty or ends with a space,
    // as in "--model mpt --maker ".
    EXPECT_EQ(test::RunCli(opts + "new -o " + Quoted(file)).status, 0);
    // Edits the file in place; entry 2 is the third row, which the export test later finds as the
    // row with Ch "3".
    EXPECT_EQ(test::RunCli(opts + "edit " + Quoted(file) + " -o " + Quoted(file) +
                           " 'CT_Conv.CL_PersConv_FreqRx[2]=425.5' 'CT_Conv.CL_PersConv_RfPower[2]@space'")
                  .status,
              0);
    return file;
}

// The sheet names `dump` prints as section heads.
std::vector<std::string> SheetNames(const std::string& opts, const std::string& file) {
    // stderr is dropped, so only the lines of the dump itself are scanned.
    std::istringstream dump(test::RunCli(opts + "dump " + Quoted(file), test::CliStderr::Dropped).output);
    std::vector<std::string> names;
    for (std::string line; std::getline(dump, line);) {
        // A head is "[name]" with at least one character between the brackets; the size check
        // keeps "[]" from giving an empty name.
        if (line.size() > 2 && line.front() == '[' && line.back() == ']')
            names.push_back(line.substr(1, line.size() - 2));
    }
    return names;
}

TEST(CliPageCsv, ExportThenImportLeavesTheImageByteIdenticalOnEveryTablePage) {
    test::TempDir dir;
    // Each model gets its own radio file, but both use the same radio.hcf path, so the second call
    // replaces the first file.
    for (const std::string model : {"mpt", "cps"}) {
        SCOPED_TRACE(model);
        const std::string opts = "--model " + model + " --maker ";
        const std::string file = RadioWithAChannel(dir, opts);
        const std::string csv = dir.File("page.csv");
        const std::string out = dir.File("out.hcf");
        std::vector<std::string> tables;
        for (const std::string& page : SheetNames(opts, file)) {
            // An export that fails is taken to mean the page is not a table, and the page is
            // skipped rather than counted as a failure; the check on GI_Sheet_Timers below relies
            // on this.
            if (test::RunCli(opts + "export " + Quoted(file) + " " + page + " -o " + Quoted(csv)).status != 0)
                continue;
            tables.push_back(page);
            // The import writes to out and not to file, so the original stays available for the
            // byte-for-byte comparison; csv and out are reused for every page.
            CliRun import = test::RunCli(opts + "import " + Quoted(file) + " " + page + " " + Quoted(csv) +
                                         " -o " + Quoted(out));
            EXPECT_EQ(import.status, 0) << page << "\n" << import.output;
            // The whole files are compared, so even a change that cannot be seen through get fails
            // for that page.
            EXPECT_TRUE(test::ReadFile(out) == test::ReadFile(file)) << page << " changed the image";
        }
        // Channels, calls and network tables are among them; a page of single settings is not.
        for (const char* page : {"GI_Sheet_Conv", "GI_Sheet_StatusCalls", "GI_Sheet_BlockFreq"})
            EXPECT_NE(std::find(tables.begin(), tables.end(), page), tables.end()) << page;
        EXPECT_EQ(std::find(tables.begin(), tables.end(), "GI_Sheet_Timers"), tables.end());
    }
}

TEST(CliPageCsv, ExportShowsThePageAndImportChangesItThroughTheCells) {
    test::TempDir dir;
    const std::string file = RadioWithAChannel(dir, "");
    const std::string csv = dir.File("conv.csv");
    ASSERT_EQ(test::RunCli("export " + Quoted(file) + " GI_Sheet_Conv -o " + Quoted(csv)).status, 0);
    std::string text = test::ReadFile(csv);
    // The tree title names the same page.
    const std::string byTitle = dir.File("title.csv");
    // Exporting by the page's tree title must give exactly the same bytes as exporting by its
    // sheet id.
    ASSERT_EQ(test::RunCli("export " + Quoted(file) + " 'Conv. Channels' -o " + Quoted(byTitle)).status, 0);
    EXPECT_EQ(test::ReadFile(byTitle), text);
    // The header is the text up to the first CRLF; each field of the export is quoted, and so
    // "Receive, MHz" keeps its comma inside one field.
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "\"Ch\",\"Receive, MHz\",\"Transmit, MHz\",\"Band\",\"Receive tone\",\"Transmit tone\","
              "\"Time-out\",\"Power\",\"Busy lockout\",\"Scan\"");
    // The channel set up by RadioWithAChannel appears in row 3, with its receive frequency written
    // to five decimals.
    EXPECT_NE(
        text.find(
            "\r\n\"3\",\"425.50000\",\"<-\",\"Narrow\",\"Off\",\"Off\",\"On\",\"Low\",\"Off\",\"On\"\r\n"),
        std::string::npos)
        << text;

    // Columns in another order, a subset of them, and only the first rows.
    const std::string in = dir.Write("in.csv",
                                     "Ch,Power,\"Receive, MHz\"\n"
                                     "1,,\n"
                                     "2,,450.0187\n"
                                     "3,High,425.50000\n");
    const std::string out = dir.File("out.hcf");
    // Trace: row 1 has an empty Receive, so FreqRx[0] stays empty; row 2's 450.0187 is snapped to
    // 450.01875; row 3 sets Power to High. Rows that are not in the CSV and columns that are left
    // out are not touched.
    CliRun import =
        test::RunCli("import " + Quoted(file) + " GI_Sheet_Conv " + Quoted(in) + " -o " + Quoted(out));
    ASSERT_EQ(import.status, 0) << import.output;
    CliRun get = test::RunCli("get " + Quoted(out) +
                                  " 'CT_Conv.CL_PersConv_FreqRx[1]' 'CT_Conv.CL_PersConv_RfPower[2]' "
                                  "'CT_Conv.CL_PersConv_FreqRx[0]'",
                              test::CliStderr::Dropped);
    EXPECT_EQ(get.output, "450.01875\nHigh\n\n");
}

TEST(CliPageCsv, EveryBadValueIsReportedWithLineAndColumnAndNothingIsWritten) {
    test::TempDir dir;
    const std::string file = RadioWithAChannel(dir, "");
    const std::string out = dir.File("out.hcf");
    struct Case {
        const char* csv;
        std::vector<const char*> messages;
        const char* page = "GI_Sheet_Conv";
    };
    // Every listed message must appear in the output, so a file with several bad values must
    // report each one; page defaults to GI_Sheet_Conv unless a case names another.
    const Case cases[] = {
        {"Ch,Colour,Power\n1,red,\n", {"line 1, column 'Colour': the page has no such column"}},
        {"Ch,Power\n1,\nx,Low\n", {"line 3, column 'Ch': row 'x' where the page has '2'"}},
        {"Ch,Power,Scan\n1,,\n2,,\n3,Max,Sometimes\n",
         {"line 4, column 'Power': does not take 'Max'", "line 4, column 'Scan': does not take 'Sometimes'"}},
        {"Ch,Power\n1\n", {"line 2: 1 fields, the header has 2"}},
        {"Ch,Power\n1,\nx,Low", {"line 3, column 'Ch': row 'x' where the page has '2'"}},
        // A quoted line break: the record is placed at the line it starts on.
        {"Ch,\"Receive, MHz\",Power\n1,,\n2,,\n\"3\",\"425.50000\",\"Hi\ngh\"\n",
         {"line 4, column 'Power': does not take 'Hi\ngh'"}},
        {"Ch,Power\n1,\"Lo\"w\n", {"line 2: "}},
        // A character the radio cannot show is named with its place, never dropped or replaced.
        {"Status,Text on the display\n0,Caf\u20AC\n",
         {"line 2, column 'Text on the display': \"Caf\u20AC\" was not stored: the character \"\u20AC\" at "
          "position 4"},
         "GI_Sheet_StatusCalls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        const std::string in = dir.Write("in.csv", c.csv);
        CliRun run =
            test::RunCli("import " + Quoted(file) + " " + c.page + " " + Quoted(in) + " -o " + Quoted(out));
        // Any status other than zero counts as failure; what the run must prove is that no output
        // file exists.
        EXPECT_NE(run.status, 0);
        for (const char* message : c.messages)
            EXPECT_NE(run.output.find(message), std::string::npos) << message << "\n" << run.output;
        // The message must say that nothing was written, and the file check that follows confirms
        // it.
        EXPECT_NE(run.output.find("nothing written"), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

}  // namespace
}  // namespace klr
