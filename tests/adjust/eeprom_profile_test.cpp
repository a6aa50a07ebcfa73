// The adjust utility's image at its ends, and its settings file.
#include <gtest/gtest.h>

#include <cerrno>

#include "adjust/adjust_app.h"
#include "adjust/eeprom.h"
#include "adjust/profile_io.h"
#include "platform/atomic_file.h"
#include "tests/adjust/adjust_fixture.h"
#include "tests/support/temp_dir.h"

namespace klr::test {
namespace {

// The image holds addresses 0 through 8191. Reads past either end give 0 or false, and writes past
// the end return 1. A block that would cross the end is refused whole, so none of its bytes
// change.
TEST(AdjustEeprom, AccessAtTheImageEnd) {
    clsCmcEeprom eep;
    EXPECT_EQ(eep.WriteByte(8191, 0x80), 0);
    EXPECT_TRUE(eep.ReadBit(8191, 7));
    EXPECT_FALSE(eep.ReadBit(8191, 6));
    EXPECT_FALSE(eep.ReadBit(8192, 7));
    EXPECT_EQ(eep.WriteByte(8192, 1), 1);
    EXPECT_EQ(eep.ReadByte(-1), 0);

    // Four bytes from 8190 would reach 8193, so the fill is refused: 8190 stays 0 and 8191 keeps
    // the 0x80 written above.
    EXPECT_EQ(eep.FillBlock(8190, 0x55, 4), 1);
    EXPECT_EQ(eep.ReadByte(8190), 0x00);
    EXPECT_EQ(eep.ReadByte(8191), 0x80);
    EXPECT_EQ(eep.FillBlock(8190, 0x55, 2), 0);
    EXPECT_EQ(eep.ReadBlock(8190, 2), (std::vector<std::uint8_t>{0x55, 0x55}));
    // Three bytes from 8190 would end at 8192, one past the image, so the read returns an empty
    // block rather than a short one.
    EXPECT_TRUE(eep.ReadBlock(8190, 3).empty());
    // The refused write leaves 8191 at 0x55 from the two-byte fill, not 1.
    EXPECT_EQ(eep.WriteBlock(8191, {1, 2}), 1);
    EXPECT_EQ(eep.ReadByte(8191), 0x55);
}

// With no settings file the app starts on port 1 with auto release 0. Exit writes both values
// under [OPTION] with CRLF line ends.
TEST(AdjustProfile, MissingFileStartsWithDefaultsAndIsWrittenAtExit) {
    TempDir dir;
    FakePort port;
    AdjustApp app(port, dir.Path());
    EXPECT_EQ(app.ComPort(), 1);
    EXPECT_EQ(app.AutoReleaseSeconds(), 0);
    EXPECT_EQ(app.PortStatusText(), "COM1: CLOSE");
    app.SetComPort(3);
    app.SetAutoRelease(2);
    app.Exit();
    EXPECT_EQ(ReadFile(dir.File("KLR52MADJ.ini")), "[OPTION]\r\nComPort=3\r\nComAutoRelease=2\r\n");

    // A second app on the same folder reads back what Exit wrote.
    AdjustApp again(port, dir.Path());
    EXPECT_EQ(again.ComPort(), 3);
    EXPECT_EQ(again.AutoReleaseSeconds(), 2);
}

// A save that fails (the disk full, injected where the file is written) keeps the old file and
// tells which file and why.
TEST(AdjustProfile, FailedSaveKeepsTheOldFileAndNamesFileAndCause) {
    TempDir dir;
    const std::string old = "[OPTION]\r\nComPort=2\r\n";
    dir.Write("KLR52MADJ.ini", old);
    RecordingUi ui;
    FakePort port;
    AdjustApp app(port, dir.Path());
    app.SetComPort(4);
    // The hook is static on AtomicFile and returns an errno for each write stage; only Flush fails
    // here.
    AtomicFile::SetFaultHook(
        [](AtomicFile::Stage stage) { return stage == AtomicFile::Stage::Flush ? ENOSPC : 0; });
    app.Exit();
    // The hook is cleared before the checks so the injected fault cannot reach later tests.
    AtomicFile::SetFaultHook(nullptr);
    EXPECT_EQ(ReadFile(dir.File("KLR52MADJ.ini")), old);
    // Exactly one message is shown, and it holds the full path followed by the system text for
    // ENOSPC.
    EXPECT_EQ(ui.count, 1);
    EXPECT_NE(ui.last.find(dir.File("KLR52MADJ.ini") + ": No space left on device"), std::string::npos)
        << ui.last;
}

// Section names match regardless of case, so [option] is used and ComPort=9 under [OTHER] is not.
// The unparsable "abc" leaves the default 1.
TEST(AdjustProfile, KeepsOtherSectionsAndRejectsBadValues) {
    TempDir dir;
    dir.Write("KLR52MADJ.ini",
              "[OTHER]\nComPort=9\n[option]\ncomport=abc\nComAutoRelease=4\n\n[LAST]\nX=1\n");
    clsCmcProfileIO io;
    io.SetCurrentPath(dir.Path() + "/");
    io.Section = "OPTION";
    int port = 0, release = 0;
    io.loadData("ComPort", port, 1);
    io.loadData("ComAutoRelease", release, 0);
    EXPECT_EQ(port, 1);
    EXPECT_EQ(release, 4);

    // tm_year counts from 1900 and tm_mon from 0, so the saved text shows the year 1900 higher and
    // the month one higher than these fields.
    std::tm date{};
    date.tm_year = 126;
    date.tm_mon = 11;
    date.tm_mday = 12;
    date.tm_hour = 9;
    // An existing key is rewritten in place with the given spelling. New keys go after the
    // section's last key, before its blank line. Other sections are kept, and every line gets
    // CRLF.
    EXPECT_TRUE(io.saveData("ComPort", 2));
    EXPECT_TRUE(io.saveData("Checked", date));
    EXPECT_TRUE(io.saveData("Verbose", true));
    EXPECT_EQ(ReadFile(dir.File("KLR52MADJ.ini")),
              "[OTHER]\r\nComPort=9\r\n[option]\r\nComPort=2\r\nComAutoRelease=4\r\n"
              "Checked=2026.12.12-09:00:00\r\nVerbose=1\r\n\r\n[LAST]\r\nX=1\r\n");
    std::tm back{};
    bool verbose = false;
    // Reading the date and the bool back checks that both saved formats parse again.
    io.loadData("Checked", back, std::tm{});
    io.loadData("Verbose", verbose, false);
    EXPECT_EQ(clsCmcProfileIO::DateText(back), "2026.12.12-09:00:00");
    EXPECT_TRUE(verbose);
}

}  // namespace
}  // namespace klr::test
