// Taking over the settings file of earlier versions.
#include "adjust/old_profile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/ini_file.h"
#include "platform/settings_file.h"

namespace klr {

bool AdoptOldProfile(const std::string& programFolder, const std::string& settingsFile, std::string& error) {
    namespace fs = std::filesystem;
    const std::string old = (fs::path(programFolder) / kOldProfileName).string();
    std::error_code ec;
    // Nothing to do, and reported as success, when the new settings already exist or there is no
    // old file, so an existing settings file is never overwritten. An existence check that fails
    // counts as the file being absent.
    if (fs::exists(settingsFile, ec) || !fs::exists(old, ec)) return true;
    IniFile ini;
    // errno is cleared so a value left by earlier calls is not reported. When Load leaves it at
    // zero, the generic EIO text is given instead.
    errno = 0;
    if (!ini.Load(old)) {
        error =
            "The settings " + old + " could not be read: " + std::strerror(errno != 0 ? errno : EIO) + ".";
        return false;
    }
    std::string why;
    if (SaveIniCreatingFolder(ini, settingsFile, &why)) return true;
    error = "The settings " + old + " could not be copied to " + settingsFile + ": " + why + ".";
    return false;
}

}  // namespace klr
