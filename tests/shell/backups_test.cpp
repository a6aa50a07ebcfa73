// Backup files: the radio's identity from its identify answer, names by time and identity,
// newest first, the oldest beyond the kept number removed, and a folder that cannot be made.
#include "shell/backups.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "image/clone_file.h"
#include "shell/file_open.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

std::array<std::uint8_t, kRadioInfoSize> InfoWithSerial(const char* serial) {
    std::array<std::uint8_t, kRadioInfoSize> info{};
    for (int k = 0; k < 8 && serial[k]; ++k)
        info[static_cast<size_t>(37 + k)] = static_cast<std::uint8_t>(serial[k]);
    return info;
}

TEST(Backups, IdentityIsTheSerialNumberWhenTheAnswerHasOne) {
    EXPECT_EQ(RadioIdentity(InfoWithSerial("0052a1f3")), "0052A1F3");
    EXPECT_EQ(RadioIdentity(InfoWithSerial("0052A1G3")), "unknown");
    EXPECT_EQ(RadioIdentity(InfoWithSerial("")), "unknown");
    EXPECT_EQ(BackupIdentity("/x/20261213-051500-0052A1F3.hcf"), "0052A1F3");
    EXPECT_EQ(BackupIdentity("/x/20261213-051500-0052A1F3-2.hcf"), "0052A1F3");
    EXPECT_EQ(BackupIdentity("/x/my radio.hcf"), "");
}

TEST(Backups, SavedByteForByteNewestFirstAndTheOldestGo) {
    test::ScriptedUi ui;
    test::TempDir dir;
    const std::string folder = dir.File("deep/backups");
    cmcEeprom image(kImageSize);
    test::MakeSignedImage(image);
    image.SetByte(0x0000, 0xEE);  // a byte conformance would take from the template
    const std::time_t t0 = 1765600000;
    std::vector<std::string> made;
    for (int k = 0; k < 4; ++k) {
        BackupSaved saved = SaveBackup(folder, image, "0052A1F3", t0 + (k < 3 ? k : 2), 3);
        ASSERT_TRUE(saved.ok) << saved.error;
        made.push_back(saved.path);
    }
    SaveBackup(folder, image, "00000001", t0, 3);
    // Two in the same second get different names; three of this radio are kept, newest first.
    EXPECT_NE(made[2], made[3]);
    EXPECT_EQ(ListBackups(folder, "0052A1F3"), (std::vector<std::string>{made[3], made[2], made[1]}));
    EXPECT_FALSE(std::filesystem::exists(made[0]));
    EXPECT_EQ(ListBackups(folder, "00000001").size(), 1u);
    // Every radio's, newest first, with the time the name carries; other files are no backups.
    dir.Write("deep/backups/my radio.hcf", "x");
    const std::vector<BackupEntry> all = ListAllBackups(folder);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].path, made[3]);
    EXPECT_EQ(all[3].identity, "00000001");
    std::tm local{};
    localtime_r(&t0, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    EXPECT_EQ(all[3].when, when);

    cmcEeprom back(kImageSize);
    ASSERT_EQ(LoadCloneFile(made[3], back), FileErr::None);
    EXPECT_TRUE(back.Equals(image));
}

TEST(Backups, AFolderThatCannotBeMadeIsReported) {
    test::TempDir dir;
    const std::string blocker = dir.Write("file", "x");
    cmcEeprom image(kImageSize);
    BackupSaved saved = SaveBackup(blocker + "/backups", image, "0052A1F3", 1765600000);
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.error.find(blocker + "/backups"), std::string::npos) << saved.error;
}

}  // namespace
}  // namespace klr
