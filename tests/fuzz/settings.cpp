// The INI files of both programs on arbitrary contents: the common INI reader, the cloning
// program's typed settings and the adjust utility's profile. What the reader makes of a file
// must come back unchanged from its own text.
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "adjust/profile_io.h"
#include "platform/ini_file.h"
#include "platform/settings_file.h"
#include "tests/fuzz/fuzz_support.h"

using namespace klr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InstallQuietUi();
    const std::string text(reinterpret_cast<const char*>(data), size);
    IniFile ini;
    ini.Parse(text);
    IniFile again;
    again.Parse(ini.Text());
    if (again.Text() != ini.Text()) std::abort();

    const std::string path = fuzz::InputFile(data, size, ".ini");
    SettingsFile settings(path);
    settings.Load();
    const char* key = "Software\\KLR52M\\Settings";
    (void)settings.GetInt(key, "FontSize");
    (void)settings.GetText(key, "RecentFile1");

    // The profile has a fixed name in its folder.
    const std::string folder = path + ".d";
    ::mkdir(folder.c_str(), 0700);
    clsCmcProfileIO profile;
    profile.SetCurrentPath(folder);
    std::ofstream(profile.GetMyProfile(), std::ios::binary) << text;
    std::string value;
    long number = 0;
    bool flag = false;
    std::tm date{};
    for (const char* section : {"OPTION", "Setting"}) {
        profile.Section = section;
        profile.loadData("PortNo", number, 1L);
        profile.loadData("LastFile", value, "");
        profile.loadData("HighSpeed", flag, false);
        profile.loadData("LastRead", date, std::tm{});
    }
    return 0;
}
