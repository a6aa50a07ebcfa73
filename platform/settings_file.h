// SettingsFile: the per-user settings store. Keeps the key layout of the settings (a key path
// with subkeys, each a section "[key\subkey]") and the type of every value: 32-bit integers are
// written "dword:N", texts in double quotes, so a reader can tell a number from a text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ini_file.h"

namespace klr {

class SettingsFile {
public:
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    // $XDG_CONFIG_HOME/klr52m/<name>, or ~/.config/klr52m/<name>.
    static std::string DefaultPath(const std::string& name = "settings.ini");

    const std::string& Path() const { return path_; }
    // False when there is no readable file; the store is then empty.
    bool Load();
    // Creates the folder when needed; writes through a temporary file, so a failed save keeps
    // the old file. Lines that hold no setting are not written again. On failure, why (when
    // given) gets the system's reason.
    bool Save(std::string* why = nullptr) const;

    // Null when the value is missing or is not an integer.
    std::optional<std::int32_t> GetInt(const std::string& key, const std::string& name) const;
    // Null when the value is missing or is not a text.
    std::optional<std::string> GetText(const std::string& key, const std::string& name) const;
    // A text, or a value written by hand without its quotes (neither a number nor a damaged
    // text); null otherwise.
    std::optional<std::string> GetLooseText(const std::string& key, const std::string& name) const;
    // "PATH:LINE: ..." for each line of the file that could not be understood.
    std::vector<std::string> Problems() const;
    void SetInt(const std::string& key, const std::string& name, std::int32_t value);
    void SetText(const std::string& key, const std::string& name, const std::string& value);

private:
    std::string path_;
    IniFile ini_;
};

// Writes ini to path, creating the path's folder first; writes through a temporary file, so a
// failed save keeps the old file. On failure, why (when given) gets the system's reason.
bool SaveIniCreatingFolder(const IniFile& ini, const std::string& path, std::string* why = nullptr);

}  // namespace klr
