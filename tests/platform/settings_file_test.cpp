// The settings file: typed values, the key layout as sections, the folder it lives in, and the
// profile-style reader underneath.
#include "platform/settings_file.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace klr {
namespace {

const std::string kKey = "Software\\Zerk\\KL-R52M(MPT)\\Global";

TEST(SettingsFile, TypedValuesRoundTrip) {
    test::TempDir dir;
    const std::string path = dir.File("cfg/settings.ini");
    SettingsFile out(path);
    out.SetInt(kKey, "ComPort", -7);
    out.SetInt(kKey, "Big", INT32_MAX);
    out.SetText(kKey, "Text", "C:\\radio \"one\"\nline two ");
    out.SetText(kKey, "Number as text", "5");
    out.SetText(kKey, "Empty", "");
    ASSERT_TRUE(out.Save());  // creates the folder
    EXPECT_NE(test::ReadFile(path).find("[Software\\Zerk\\KL-R52M(MPT)\\Global]"), std::string::npos);

    SettingsFile in(path);
    ASSERT_TRUE(in.Load());
    EXPECT_EQ(in.GetInt(kKey, "ComPort"), -7);
    EXPECT_EQ(in.GetInt(kKey, "big"), INT32_MAX);  // names match without regard to case
    EXPECT_EQ(in.GetText(kKey, "Text"), "C:\\radio \"one\"\nline two ");
    EXPECT_EQ(in.GetText(kKey, "Empty"), "");
    // A number and a text are told apart.
    EXPECT_EQ(in.GetInt(kKey, "Number as text"), std::nullopt);
    EXPECT_EQ(in.GetText(kKey, "ComPort"), std::nullopt);
    EXPECT_EQ(in.GetInt(kKey, "Missing"), std::nullopt);
    EXPECT_EQ(in.GetInt("Software\\Other", "ComPort"), std::nullopt);
}

TEST(SettingsFile, DamagedValuesReadAsMissing) {
    test::TempDir dir;
    const std::string path =
        dir.Write("s.ini",
                  "[K]\n"
                  "a=dword:12x\nb=dword:\nc=dword:4294967296\nd=12\ne=\"open\nf=\"bad\\q\"\n"
                  "g = dword:-2147483648 \n"
                  "garbage line\n[unclosed\nh=dword:1\n");
    SettingsFile s(path);
    ASSERT_TRUE(s.Load());
    for (const char* name : {"a", "b", "c", "d", "e", "f", "h"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(s.GetInt("K", name), std::nullopt);
        EXPECT_EQ(s.GetText("K", name), std::nullopt);
    }
    EXPECT_EQ(s.GetInt("K", "g"), INT32_MIN);
    EXPECT_FALSE(SettingsFile(dir.File("none.ini")).Load());
}

TEST(SettingsFile, HandWrittenTextsWithoutQuotesAndLinesNotUnderstood) {
    test::TempDir dir;
    const std::string path = dir.Write("s.ini",
                                       "[K]\n"
                                       "COM3=/dev/ttyUSB3\n"
                                       "COM4=\"/dev/ttyS0\"\n"
                                       "COM5=dword:5\n"
                                       "COM6=\"open\n"
                                       "this is not a setting\n"
                                       "; a comment\n"
                                       "[unclosed\n"
                                       "COM7=/dev/x\n");
    SettingsFile s(path);
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(s.GetLooseText("K", "COM3"), "/dev/ttyUSB3");
    EXPECT_EQ(s.GetText("K", "COM3"), std::nullopt);  // the strict reading stays strict
    EXPECT_EQ(s.GetLooseText("K", "COM4"), "/dev/ttyS0");
    EXPECT_EQ(s.GetLooseText("K", "COM5"), std::nullopt);  // a number is no text
    EXPECT_EQ(s.GetLooseText("K", "COM6"), std::nullopt);  // nor is a damaged text
    EXPECT_EQ(s.GetLooseText("K", "COM7"), std::nullopt);  // outside any section
    const std::vector<std::string> problems = s.Problems();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].rfind(path + ":6: ", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find("this is not a setting"), std::string::npos) << problems[0];
    EXPECT_EQ(problems[1].rfind(path + ":8: ", 0), 0u) << problems[1];
    EXPECT_EQ(problems[2].rfind(path + ":9: ", 0), 0u) << problems[2];
}

TEST(SettingsFile, LivesInTheUsersConfigFolder) {
    setenv("HOME", "/home/tech", 1);
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(SettingsFile::DefaultPath(), "/cfg/klr52m/settings.ini");
    setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
    EXPECT_EQ(SettingsFile::DefaultPath(), "/home/tech/.config/klr52m/settings.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFile::DefaultPath("x.ini"), "/home/tech/.config/klr52m/x.ini");
}

TEST(IniFile, ReadsProfileFiles) {
    IniFile ini;
    ini.Parse(
        "; made by hand\r\n[OPTION]\r\nComPort=3\r\n ComAutoRelease = 1 "
        "\r\nComPort=9\r\n\r\n[option]\nExtra=x\n");
    ASSERT_NE(ini.Get("option", "comport"), nullptr);
    EXPECT_EQ(*ini.Get("option", "comport"), "3");  // the first of two wins
    EXPECT_EQ(*ini.Get("OPTION", "ComAutoRelease"), "1");
    EXPECT_EQ(*ini.Get("OPTION", "Extra"), "x");  // a repeated section continues the first
    EXPECT_EQ(ini.Get("OPTION", "Missing"), nullptr);
    ini.Set("OPTION", "ComPort", "4\nComAutoRelease=0");
    IniFile again;
    again.Parse(ini.Text());
    EXPECT_EQ(*again.Get("OPTION", "ComPort"), "4 ComAutoRelease=0");
    EXPECT_EQ(*again.Get("OPTION", "ComAutoRelease"), "1");
}

TEST(IniFile, KeepsLinesItDoesNotUnderstandAndTheLineEndInPlace) {
    const std::string file =
        "; made by hand\r\n"
        "stray=before any section\r\n"
        "[OPTION]\r\n"
        "  ComPort = 3  ; kept as typed\r\n"
        "not an entry\r\n"
        "=no key\r\n"
        "\r\n"
        "[broken\r\n"
        "Lost=1\r\n"
        "[option]\r\n"
        "Extra=x\r\n";
    IniFile ini;
    ini.Parse(file);
    EXPECT_EQ(ini.Text(), file);  // read and written back unchanged
    IniFile stray;                // a doubled carriage return is line end too, so the text is stable
    stray.Parse("[OPTION]\nA=1\r\r\nB=2\n");
    EXPECT_EQ(stray.Text(), "[OPTION]\nA=1\nB=2\n");
    EXPECT_EQ(ini.Get("OPTION", "Lost"), nullptr);  // after a damaged header no section is open
    EXPECT_EQ(ini.Get("OPTION", ""), nullptr);
    EXPECT_FALSE(ini.HasSection("broken"));

    ini.Set("option", "comport", "4");  // rewritten in place, in the caller's spelling
    ini.Set("OPTION", "Added", "1");    // ends the section's first part, before its blank line
    ini.Set("OPTION", "extra", "y");    // a repeated section continues the first
    ini.Set("New", "Key", "v");         // a new section after a blank line
    EXPECT_EQ(ini.Text(),
              "; made by hand\r\nstray=before any section\r\n[OPTION]\r\ncomport=4\r\nnot an entry\r\n"
              "=no key\r\nAdded=1\r\n\r\n[broken\r\nLost=1\r\n[option]\r\nextra=y\r\n\r\n[New]\r\nKey=v\r\n");

    IniFile unix;
    unix.Parse("[A]\nk=1");  // no line end after the last line
    unix.Set("A", "j", "2");
    EXPECT_EQ(unix.Text(), "[A]\nk=1\nj=2\n");
    unix.SetLineEnd("\r\n");
    EXPECT_EQ(unix.Text(), "[A]\r\nk=1\r\nj=2\r\n");

    IniFile fresh;
    fresh.Set("A", "k", "1");
    fresh.Set("B", "k", "2");
    EXPECT_EQ(fresh.Text(), "[A]\nk=1\n\n[B]\nk=2\n");
}

}  // namespace
}  // namespace klr
