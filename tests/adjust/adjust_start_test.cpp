// The adjust utility's start: one instance per user (also without XDG_RUNTIME_DIR), and its
// settings in the user's settings folder, taken over once from the Profile.INI of earlier
// versions beside the program.
#include "adjust_gui/adjust_start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "adjust/adjust_app.h"
#include "adjust/clone_err.h"
#include "tests/adjust/adjust_fixture.h"
#include "tests/support/temp_dir.h"

namespace klr::test {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AdjustStart, SecondInstanceIsRefusedWithoutXdgRuntimeDir) {
    TempDir temp;
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnv tmp("TMPDIR", temp.Path().c_str());
    RecordingUi ui;
    InstanceLock first("KLR52MADJ");
    EXPECT_TRUE(AdjustFirstInstance(first));
    EXPECT_EQ(ui.count, 0);

    InstanceLock second("KLR52MADJ");
    EXPECT_FALSE(AdjustFirstInstance(second));
    EXPECT_EQ(ui.count, 1);
    EXPECT_EQ(ui.icon, MsgIcon::Error);
    EXPECT_EQ(ui.title, kAdjustAppTitle);
    EXPECT_EQ(ui.last,
              "Cannot execute KL-R52M(MPT)ADJ Rev.1.0 repeatedly.\r\nKL-R52M(MPT)ADJ Rev.1.0 is already "
              "executing.");

    first.Release();
    InstanceLock third("KLR52MADJ");
    EXPECT_TRUE(AdjustFirstInstance(third));
    EXPECT_EQ(ui.count, 1);
}

TEST(AdjustStart, SettingsLiveInTheConfigFolderAndTheOldProfileIsTakenOverOnce) {
    TempDir dir;
    ScopedEnv config("XDG_CONFIG_HOME", dir.File("config").c_str());
    const std::string program = dir.Path() + "/bin";
    const std::string settings = dir.File("config/klr52m/KLR52MADJ.ini");
    EXPECT_EQ(clsCmcProfileIO().GetMyProfile(), settings);
    {
        ScopedEnv none("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", dir.Path().c_str());
        EXPECT_EQ(clsCmcProfileIO().GetMyProfile(), dir.File(".config/klr52m/KLR52MADJ.ini"));
    }

    const std::string old = "[OPTION]\r\nComPort=4\r\n; kept as it was\r\nComAutoRelease=3\r\n";
    std::filesystem::create_directory(program);
    dir.Write("bin/Profile.INI", old);
    RecordingUi ui;
    AdoptOldSettings(program, settings);
    EXPECT_EQ(ui.count, 0) << ui.last;
    EXPECT_EQ(ReadFile(settings), old);
    EXPECT_EQ(ReadFile(dir.File("bin/Profile.INI")), old) << "the old file stays";

    FakePort port;
    AdjustApp app(port, clsCmcProfileIO().Path());
    EXPECT_EQ(app.ComPort(), 4);
    EXPECT_EQ(app.AutoReleaseSeconds(), 3);
    app.SetComPort(2);
    app.Exit();
    EXPECT_EQ(ReadFile(settings), "[OPTION]\r\nComPort=2\r\n; kept as it was\r\nComAutoRelease=3\r\n");

    // Once only: a later start keeps the new file whatever the old one says.
    AdoptOldSettings(program, settings);
    EXPECT_EQ(ReadFile(settings), "[OPTION]\r\nComPort=2\r\n; kept as it was\r\nComAutoRelease=3\r\n");
    EXPECT_EQ(ui.count, 0) << ui.last;
}

// A settings folder that cannot be made (even root cannot create folders in /proc): the copy and
// the save at exit each say which file and why, and the start goes on with the defaults.
TEST(AdjustStart, UnwritableSettingsFolderIsReportedNamingFileAndCause) {
    TempDir dir;
    ScopedEnv config("XDG_CONFIG_HOME", "/proc/self/no-config");
    const std::string settings = "/proc/self/no-config/klr52m/KLR52MADJ.ini";
    dir.Write("Profile.INI", "[OPTION]\r\nComPort=4\r\n");
    RecordingUi ui;
    AdoptOldSettings(dir.Path(), clsCmcProfileIO().GetMyProfile());
    ASSERT_EQ(ui.count, 1);
    EXPECT_EQ(ui.icon, MsgIcon::Warning);
    EXPECT_NE(ui.last.find(dir.File("Profile.INI")), std::string::npos) << ui.last;
    EXPECT_NE(ui.last.find(settings), std::string::npos) << ui.last;

    FakePort port;
    AdjustApp app(port, clsCmcProfileIO().Path());
    EXPECT_EQ(app.ComPort(), 1);
    app.Exit();
    ASSERT_EQ(ui.count, 2);
    EXPECT_NE(ui.last.find("The settings could not be saved."), std::string::npos) << ui.last;
    EXPECT_NE(ui.last.find(settings + ": "), std::string::npos) << ui.last;
    // The cause follows the file's name.
    EXPECT_GT(ui.last.size(), ui.last.find(settings + ": ") + settings.size() + 3) << ui.last;
}

}  // namespace
}  // namespace klr::test
