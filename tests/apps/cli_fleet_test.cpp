// klr52m-cli fleet against emulated radios on pseudo-terminals: every radio gets its own row's
// image with a backup first, a failing radio leaves the others to finish, and rows with faults
// stop the run before any radio is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "image/clone_file.h"
#include "shell/file_open.h"
#include "tests/support/radio_sim.h"
#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

using test::RadioSim;
using test::RunProgram;

// The MPT clone file beside the binary: the template every fleet write starts from, and the image
// the read test's radios hold.
const std::string kTemplate = test::BinDir() + "KLR52M_MPT.hcf";

// Lists a folder's entries sorted by name. With the error_code overload, a missing folder gives an
// empty list instead of throwing, so the size checks fail plainly.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CliFleet : public ::testing::Test {
protected:
    // XDG_DATA_HOME points at the test's folder, so the backups a write makes land under
    // dir/klr52m/backups. TearDown clears it so that later tests do not inherit it.
    void SetUp() override { setenv("XDG_DATA_HOME", dir.Path().c_str(), 1); }
    void TearDown() override { unsetenv("XDG_DATA_HOME"); }

    // The image edit makes of the template with the same values: what the radio must hold.
    void Expected(const std::string& comment, const std::string& number, cmcEeprom& image) {
        const std::string out = dir.File("expected.hcf");
        // Builds the expected image through the same edit command with the row's two cells, rather
        // than by setting bytes here.
        auto run = RunProgram("klr52m-cli", {"edit", kTemplate, "-o", out, "CL_Comm_CloneComment1=" + comment,
                                             "CL_Person_OwnNumber_Mpt=" + number});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(LoadCloneFile(out, image), FileErr::None);
    }

    test::TempDir dir;
};

// Compares bytes from 0x0080 to the end of the image. Bytes below 0x0080 may differ between the
// two without failing.
bool SameWrittenRange(const cmcEeprom& a, const cmcEeprom& b) {
    for (int k = 0x0080; k < kImageSize; ++k) {
        if (a.GetByte(k) != b.GetByte(k)) return false;
    }
    return true;
}

TEST_F(CliFleet, WritesEachRowToItsRadioWhileAStalledRadioFailsAlone) {
    // bench emulates two radios, whose saved images are read below as radio-1.hcf and radio-2.hcf.
    // stalled is told to stall after 20, so its write fails and it saves nothing.
    RadioSim bench({"--count", "2", "--save", dir.File("radio.hcf")}, 2);
    RadioSim stalled({"--stall-after", "20", "--save", dir.File("stalled.hcf")});
    ASSERT_TRUE(bench.Running() && stalled.Running());
    const std::string rows =
        dir.Write("rows.csv", "device,CL_Comm_CloneComment1,CL_Person_OwnNumber_Mpt\n" + bench.Paths()[0] +
                                  ",Van 1,21\n" + stalled.Path() + ",Van 2,22\n" + bench.Paths()[1] +
                                  ",\"Van 3, spare\",23\n");
    const std::string report = dir.File("report.csv");
    auto run = RunProgram("klr52m-cli", {"fleet", "write", "--template", kTemplate, "--rows", rows, "--yes",
                                         "--report", report});
    // 20 is the status this run ends with when one radio failed and the others succeeded.
    EXPECT_EQ(run.status, 20) << run.out << run.err;

    const struct {
        const char* file;
        const char* comment;
        const char* number;
    } written[] = {{"radio-1.hcf", "Van 1", "21"}, {"radio-2.hcf", "Van 3, spare", "23"}};
    for (const auto& w : written) {
        cmcEeprom expected(kImageSize), got(kImageSize);
        Expected(w.comment, w.number, expected);
        ASSERT_EQ(LoadCloneFile(dir.File(w.file), got), FileErr::None) << w.file;
        EXPECT_TRUE(SameWrittenRange(got, expected)) << w.file;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("stalled.hcf"))) << "nothing written to the stalled radio";

    // Both good radios were backed up first, each under its own serial number.
    const std::vector<std::string> backups = FilesIn(dir.File("klr52m/backups"));
    ASSERT_EQ(backups.size(), 2u);
    // Names start with the time, which may differ by a second between the radios.
    const bool swapped = Has(backups[0], "0052A1F4");
    const std::string& second = backups[swapped ? 0 : 1];
    EXPECT_TRUE(Has(backups[swapped ? 1 : 0], "0052A1F3") && Has(second, "0052A1F4"))
        << backups[0] << backups[1];

    // The summary and the report name the failed port and its row; the good ones their backups.
    EXPECT_TRUE(Has(run.out, "2 of 3 radios succeeded")) << run.out;
    const std::string csv = test::ReadFile(report);
    EXPECT_TRUE(Has(csv, "\"" + stalled.Path() + "\",\"3\",\"0052A1F3\",\"no\",\"not written")) << csv;
    EXPECT_TRUE(Has(csv, "\"" + bench.Paths()[1] + "\",\"4\",\"0052A1F4\",\"yes\"")) << csv;
    // The written row's report line also carries the path of its backup.
    EXPECT_TRUE(Has(csv, "\"yes\",\"written and verified\",") && Has(csv, second)) << csv;
}

TEST_F(CliFleet, RowsWithFaultsAreAllReportedAndNoRadioIsWritten) {
    RadioSim radio({"--verbose"});
    ASSERT_TRUE(radio.Running());
    const std::string device = radio.Path();
    struct Case {
        std::string csv;
        std::vector<std::string> devices;
        std::vector<std::string> messages;
    };
    // Three sets of faults. First, an unknown column and a short row. Second, a device given twice
    // and one that does not exist. Third, with one device given by --devices for three rows: an
    // untypeable character at position 4, an out-of-range number and a row left with no device.
    const Case cases[] = {
        {"device,CL_Comm_CloneComment1,CL_Nope\n" + device + ",a\n",
         {},
         {"line 1, column 'CL_Nope': unknown cell 'CL_Nope'", "line 2: 2 fields, the header has 3"}},
        {"device,CL_Comm_CloneComment1\n" + device + ",a\n" + device + ",b\n/dev/klr-no-such-port,c\n",
         {},
         {"line 3, column 'device': '" + device + "' is the device of line 2 too",
          "line 4, column 'device': '/dev/klr-no-such-port': No such file or directory"}},
        {"CL_Comm_CloneComment1,CL_Person_OwnNumber_Mpt\nCaf\u20AC,21\nok,5000\nspare,22\n",
         {device},
         {"line 2, column 'CL_Comm_CloneComment1': \"Caf\u20AC\" was not stored: the character \"\u20AC\" at "
          "position 4",
          "line 3, column 'CL_Person_OwnNumber_Mpt'", "line 4, column 'device': no device for this radio"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        const std::string rows = dir.Write("rows.csv", c.csv);
        std::vector<std::string> args = {"fleet", "write", "--template", kTemplate, "--rows", rows, "--yes"};
        // The cases give at most one device, so only the first is passed.
        if (!c.devices.empty()) args.insert(args.end(), {"--devices", c.devices[0]});
        auto run = RunProgram("klr52m-cli", args);
        // 65 for every case: the rows are rejected as a whole.
        EXPECT_EQ(run.status, 65);
        for (const std::string& message : c.messages)
            EXPECT_TRUE(Has(run.err, message)) << message << "\n" << run.err;
        EXPECT_TRUE(Has(run.err, "nothing was written to any radio")) << run.err;
        EXPECT_EQ(test::ReadFile(rows), c.csv) << "the rows file is left as it was";
    }
    // Stop returns the emulator's verbose log. No identify request in it shows that every check
    // ran before any radio was contacted.
    EXPECT_FALSE(Has(radio.Stop(), "identify")) << "no radio was even asked";
}

// The README's walk-through: the sample rows pass every check on three radios, and a check asks
// no radio anything.
TEST_F(CliFleet, TheSampleRowsPassTheirChecks) {
    // Three emulated radios with a verbose log, so the test can show that --check never talks to
    // them.
    RadioSim bench({"--count", "3", "--verbose"}, 3);
    ASSERT_TRUE(bench.Running());
    const std::vector<std::string>& p = bench.Paths();
    auto run = RunProgram("klr52m-cli", {"fleet", "write", "--template", kTemplate, "--rows",
                                         test::SourceDir() + "docs/samples/fleet.csv", "--devices",
                                         p[0] + "," + p[1] + "," + p[2], "--check"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "3 radios' rows checked")) << run.out;
    EXPECT_FALSE(Has(bench.Stop(), "identify"));
}

TEST_F(CliFleet, ReadKeepsEveryRadioUnderItsOwnName) {
    cmcEeprom image(kImageSize);
    ASSERT_EQ(LoadCloneFile(kTemplate, image), FileErr::None);
    // Both emulated radios start from the template image, so each saved file must equal it.
    RadioSim bench({"--count", "2", "--image", kTemplate}, 2);
    ASSERT_TRUE(bench.Running());
    const std::string out = dir.File("read");
    auto run = RunProgram("klr52m-cli", {"fleet", "read", "--devices",
                                         bench.Paths()[0] + "," + bench.Paths()[1], "--out-dir", out});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> files = FilesIn(out);
    ASSERT_EQ(files.size(), 2u);
    for (const std::string& file : files) {
        cmcEeprom got(kImageSize);
        ASSERT_EQ(LoadCloneFile(file, got), FileErr::None) << file;
        EXPECT_TRUE(got.Equals(image)) << file;
        EXPECT_TRUE(Has(run.out, file)) << run.out;
    }
    // One file per radio, whichever second each was saved in.
    for (const char* serial : {"0052A1F3", "0052A1F4"})
        EXPECT_NE(Has(files[0], serial), Has(files[1], serial)) << serial << " " << files[0] << files[1];
}

}  // namespace
}  // namespace klr
