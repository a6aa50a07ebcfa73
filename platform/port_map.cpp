// Port overrides in the settings file.
#include "platform/port_map.h"

#include "platform/settings_file.h"

namespace klr {

namespace {

std::string PathOrDefault(const std::string& settingsPath) {
    return settingsPath.empty() ? SettingsFile::DefaultPath() : settingsPath;
}

std::string Key(int port) { return "COM" + std::to_string(port); }

}  // namespace

std::string MappedPortDevice(const std::string& settingsPath, int port, std::vector<std::string>* problems) {
    SettingsFile file(PathOrDefault(settingsPath));
    if (!file.Load()) return {};
    if (problems) *problems = file.Problems();
    // A value typed by hand without quotes is meant the same.
    return file.GetLooseText(kPortMapSection, Key(port)).value_or("");
}

bool MapPortDevice(const std::string& settingsPath, int port, const std::string& device) {
    SettingsFile file(PathOrDefault(settingsPath));
    file.Load();  // a missing file starts empty
    file.SetText(kPortMapSection, Key(port), device);
    return file.Save();
}

}  // namespace klr
