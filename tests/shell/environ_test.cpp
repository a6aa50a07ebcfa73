// The settings store: defaults from the screen, clamps, the validity marker, the recent list,
// what is written at the end, and a second instance that leaves the settings alone.
#include "shell/environ.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/serial_port.h"
#include "platform/settings_file.h"
#include "platform/ui_services.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

// Held as std::string so that section names can be built with + below.
const std::string kKey = kSettingsKeyPath;

class Environ : public testing::Test {
protected:
    // Set before any store is opened, so the instance check of every Open uses this fixture's
    // folder.
    Environ() { setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1); }

    // Each call builds a new store on path_. Its destruction writes the settings back, unless it
    // is a second instance, so scopes around Open decide when the file is written.
    std::unique_ptr<indEnviron> Open(int w = 1920, int h = 1080) {
        return std::make_unique<indEnviron>(kInstanceLockName, kKey, w, h, path_);
    }
    // A complete, valid key; the change may spoil it.
    void WriteSettings(const std::function<void(SettingsFile&)>& change = {}) {
        // Builds on whatever the file already holds. The ASSERT in a void helper only ends the
        // helper, not the calling test.
        SettingsFile f(path_);
        // The marker must match kSettingsMarker; the DamagedKey test shows that a value of 1 makes
        // every setting load as its default.
        f.SetInt(kKey + "\\Global", "BBT", kSettingsMarker);
        f.SetInt(kKey + "\\Global", "ComPort", 4);
        f.SetInt(kKey + "\\Global", "ComSpeedHigh", 0);
        f.SetText(kKey + "\\Recent File List", "Recent0", "/r/a.hcf");
        f.SetInt(kKey + "\\View Option", "FontSize Percentage", 150);
        f.SetInt(kKey + "\\View Option", "Toolbar Visible", 0);
        f.SetInt(kKey + "\\Window Position", "Left", 10);
        f.SetInt(kKey + "\\Window Position", "Top", 20);
        f.SetInt(kKey + "\\Window Position", "Width", 1000);
        f.SetInt(kKey + "\\Window Position", "Height", 700);
        f.SetInt(kKey + "\\Window Position", "SplitterV", 300);
        f.SetInt(kKey + "\\Setup", "ModelType", 0);
        // Applied last, so it can overwrite or spoil any of the values above.
        if (change) change(f);
        ASSERT_TRUE(f.Save());
    }
    static void ExpectDefaults(const indEnviron& e) {
        EXPECT_EQ(e.Recent.Count(), 0);
        EXPECT_EQ(e.ComPort, 1);
        EXPECT_EQ(e.ComSpeedHigh, 1);
        EXPECT_EQ(e.FontSizePercent, 100);
        EXPECT_EQ(e.ToolbarVisible, 1);
        // Width 800 is used on this screen, and (1920 - 800) / 2 gives the left of 560.
        EXPECT_EQ(e.WindowLeft, 560);  // on the 1920 x 1080 screen of Open()
        EXPECT_EQ(e.WindowTop, 144);
        EXPECT_EQ(e.WindowWidth, 800);
        EXPECT_EQ(e.WindowHeight, 600);
        EXPECT_EQ(e.SplitterV, 200);
        EXPECT_EQ(e.ModelType, 1);
        EXPECT_EQ(e.Marker, kSettingsMarker);
    }

    test::TempDir runtime_;
    test::TempDir config_;
    // Declared after config_ so that folder exists when the path is built; the file sits in a
    // subfolder.
    std::string path_ = config_.File("klr52m/settings.ini");
};

TEST_F(Environ, FirstStartDefaultsFollowTheScreen) {
    struct Case {
        int w, h, left, top, width, height;
    } cases[] = {
        {1920, 1080, 560, 144, 800, 600},
        {640, 480, 32, 14, 576, 432},  // 90 % of a small screen
        {25, 15, 1, 0, 22, 14},        // 22.5 and 13.5 round to even
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        // Deletes the file left by the previous case's store, whose destructor wrote it.
        std::remove(path_.c_str());  // each start is a first start
        auto e = Open(c.w, c.h);
        EXPECT_TRUE(e->FirstInstance());
        EXPECT_EQ(e->ComPort, 1);
        EXPECT_EQ(e->WindowLeft, c.left);
        EXPECT_EQ(e->WindowTop, c.top);
        EXPECT_EQ(e->WindowWidth, c.width);
        EXPECT_EQ(e->WindowHeight, c.height);
    }
}

TEST_F(Environ, StoredValuesLoadClamped) {
    WriteSettings();
    {
        auto e = Open();
        EXPECT_EQ(e->ComPort, 4);
        EXPECT_EQ(e->ComSpeedHigh, 0);
        EXPECT_EQ(e->Recent.Item(0), "/r/a.hcf");
        EXPECT_EQ(e->FontSizePercent, 150);
        EXPECT_EQ(e->ToolbarVisible, 0);
        EXPECT_EQ(e->WindowLeft, 10);
        EXPECT_EQ(e->WindowTop, 20);
        EXPECT_EQ(e->WindowWidth, 1000);
        EXPECT_EQ(e->WindowHeight, 700);
        EXPECT_EQ(e->SplitterV, 300);
        EXPECT_EQ(e->ModelType, 0);
    }
    // The member pointer lets one loop check whichever field a case spoils. ComPort loads within
    // 1..99, ComSpeedHigh within 0..1, and the font percentage within 25..1000. Toolbar 7 loads as
    // 1, and a negative left position is kept as stored.
    struct Case {
        const char* sub;
        const char* name;
        int stored;
        std::int32_t indEnviron::*member;
        int loaded;
    } cases[] = {
        {"Global", "ComPort", 0, &indEnviron::ComPort, 1},
        {"Global", "ComPort", 250, &indEnviron::ComPort, 99},
        {"Global", "ComSpeedHigh", 5, &indEnviron::ComSpeedHigh, 1},
        {"Global", "ComSpeedHigh", -3, &indEnviron::ComSpeedHigh, 0},
        {"View Option", "FontSize Percentage", 10, &indEnviron::FontSizePercent, 25},
        {"View Option", "FontSize Percentage", 5000, &indEnviron::FontSizePercent, 1000},
        {"View Option", "Toolbar Visible", 7, &indEnviron::ToolbarVisible, 1},
        {"Window Position", "Left", -40, &indEnviron::WindowLeft, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
        // The whole valid key is rewritten each time, and only the one value is overridden.
        WriteSettings([&](SettingsFile& f) { f.SetInt(kKey + "\\" + c.sub, c.name, c.stored); });
        auto e = Open();
        EXPECT_EQ((*e).*(c.member), c.loaded);
    }
}

TEST_F(Environ, DamagedKeyLoadsEveryDefault) {
    struct Case {
        const char* name;
        std::function<void(SettingsFile&)> spoil;
    } cases[] = {
        {"marker 1", [](SettingsFile& f) { f.SetInt(kKey + "\\Global", "BBT", 1); }},
        {"text for a number",
         [](SettingsFile& f) { f.SetText(kKey + "\\Window Position", "SplitterV", "300"); }},
        {"no file", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.spoil) {
            WriteSettings(c.spoil);
        } else {
            std::remove(path_.c_str());
        }
        ExpectDefaults(*Open());
    }
    // Only "SplitterV" missing.
    WriteSettings();
    std::string text = test::ReadFile(path_);
    auto at = text.find("SplitterV=");
    ASSERT_NE(at, std::string::npos);
    // Erases from the name to its newline, inclusive: the count is the newline's position minus
    // at, plus one.
    text.erase(at, text.find('\n', at) - at + 1);
    {
        std::FILE* out = std::fopen(path_.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    // One missing value is enough for every setting to fall back to its default.
    ExpectDefaults(*Open());
}

TEST_F(Environ, RecentNamesDifferingInCaseLoadAsOne) {
    // Recent0 and Recent2 differ only in case, so they load as one entry. The spelling stored
    // later survives, at the later place, and y.hcf moves to the front.
    WriteSettings([](SettingsFile& f) {
        f.SetText(kKey + "\\Recent File List", "Recent0", "/r/X.hcf");
        f.SetText(kKey + "\\Recent File List", "Recent1", "/r/y.hcf");
        f.SetText(kKey + "\\Recent File List", "Recent2", "/r/x.HCF");
    });
    auto e = Open();
    ASSERT_EQ(e->Recent.Count(), 2);
    EXPECT_EQ(e->Recent.Item(0), "/r/y.hcf");
    EXPECT_EQ(e->Recent.Item(1), "/r/x.HCF");
}

TEST_F(Environ, EndOfProgramWritesTheWholeKey) {
    {
        // The values set here are written only when e is destroyed at the end of this scope.
        auto e = Open();
        e->ComPort = 7;
        e->ModelType = 0;
        e->WindowLeft = -5;
    }
    SettingsFile f(path_);
    ASSERT_TRUE(f.Load());
    EXPECT_EQ(f.GetInt(kKey + "\\Global", "BBT"), kSettingsMarker);
    EXPECT_EQ(f.GetInt(kKey + "\\Global", "ComPort"), 7);
    EXPECT_EQ(f.GetInt(kKey + "\\Setup", "ModelType"), 0);
    EXPECT_EQ(f.GetInt(kKey + "\\Window Position", "Left"), -5);
    // A first start has an empty recent list, yet all ten slots are written, as empty texts.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(f.GetText(kKey + "\\Recent File List", "Recent" + std::to_string(i)), "");
    // Values the store does not know about survive.
    f.SetText(kKey + "\\Ports", "COM3", "/dev/ttyUSB0");
    ASSERT_TRUE(f.Save());
    {
        auto e = Open();
        EXPECT_EQ(e->ComPort, 7);
        // AddFront puts the name in slot Recent0 of the written file.
        e->Recent.AddFront("/r/b.hcf");
    }
    ASSERT_TRUE(f.Load());
    EXPECT_EQ(f.GetText(kKey + "\\Ports", "COM3"), "/dev/ttyUSB0");
    EXPECT_EQ(f.GetText(kKey + "\\Recent File List", "Recent0"), "/r/b.hcf");
}

TEST_F(Environ, SaveThatFailsIsReportedWithThePathAndTheCause) {
    // Making a directory at the file's path makes the write at the end fail.
    std::filesystem::create_directories(path_);  // a folder where the file belongs
    // Built before the store, so it is still alive to record the message box that the store's
    // destructor shows.
    test::ScriptedUi ui;
    {
        auto e = Open();
        e->SetMessageTitle("KLR52M");
        e->ComPort = 5;
    }
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].title, "KLR52M");
    EXPECT_NE(ui.Boxes()[0].text.find(path_), std::string::npos) << ui.Boxes()[0].text;
    // The box text carries the system's reason for the failure, not just the path.
    EXPECT_NE(ui.Boxes()[0].text.find("Is a directory"), std::string::npos) << ui.Boxes()[0].text;
    // A failed save leaves the directory in place rather than replacing it.
    EXPECT_TRUE(std::filesystem::is_directory(path_));
}

TEST_F(Environ, GarbageInTheFileIsNotWrittenBack) {
    WriteSettings();
    {
        std::ifstream in(path_);
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Puts unreadable lines, a broken section header and a stray key before and after the
        // valid text.
        std::ofstream(path_) << "\x01garbage line\n[broken\nstray=1\n" << kept << "not a setting\n";
    }
    { auto e = Open(); }
    std::ifstream in(path_);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // rfind with position 0 succeeds only if the text begins with "[", so nothing precedes the
    // first section.
    EXPECT_EQ(text.rfind("[", 0), 0u) << text;  // the first section comes first
    EXPECT_EQ(text.find("garbage"), std::string::npos);
    EXPECT_EQ(text.find("stray"), std::string::npos);
    EXPECT_EQ(text.find("not a setting"), std::string::npos);
    SettingsFile f(path_);
    ASSERT_TRUE(f.Load());
    EXPECT_EQ(f.GetInt(kKey + "\\Global", "ComPort"), 4);
}

TEST_F(Environ, PortDeviceComesFromTheSettingsBeforeTheEnvironment) {
    WriteSettings([](SettingsFile& f) { f.SetText(kKey + "\\Ports", "COM3", "/dev/pts/77"); });
    auto env = Open();
    // PortDevice reads only the Ports section of the settings; an unknown port gives an empty
    // text.
    EXPECT_EQ(env->PortDevice(3), "/dev/pts/77");
    EXPECT_EQ(env->PortDevice(4), "");
    setenv("KLR52M_COM3", "/dev/from-env3", 1);
    setenv("KLR52M_COM4", "/dev/from-env4", 1);
    auto lookup = [&](int n) { return env->PortDevice(n); };
    // SerialDeviceForPort tries the lookup first, then KLR52M_COMn. Only when both give nothing
    // does it fall back: port 5 becomes /dev/ttyUSB4, one below the port number.
    EXPECT_EQ(SerialDeviceForPort(3, lookup), "/dev/pts/77");
    EXPECT_EQ(SerialDeviceForPort(4, lookup), "/dev/from-env4");
    unsetenv("KLR52M_COM3");
    unsetenv("KLR52M_COM4");
    EXPECT_EQ(SerialDeviceForPort(5, lookup), "/dev/ttyUSB4");
}

TEST_F(Environ, SecondInstanceNeitherLoadsNorSaves) {
    WriteSettings();
    // The first store stays alive through the test, so the next Open runs as a second instance.
    auto first = Open();
    EXPECT_TRUE(first->FirstInstance());
    const std::string before = test::ReadFile(path_);
    {
        auto second = Open();
        EXPECT_FALSE(second->FirstInstance());
        EXPECT_EQ(second->ComPort, 1);  // defaults, not the stored 4
        second->ComPort = 9;
    }
    // The second store's change to ComPort is not written when it is destroyed, so the file is
    // unchanged.
    EXPECT_EQ(test::ReadFile(path_), before);
}

}  // namespace
}  // namespace klr
