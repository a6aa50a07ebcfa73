// Reading and writing the settings through the INI file, which keeps the lines it does not
// touch; a save replaces the file only once it is written whole.
#include "adjust/profile_io.h"

#include <climits>
#include <cstdio>
#include <filesystem>

#include "platform/ini_file.h"
#include "platform/settings_file.h"

namespace klr {

namespace {

// Longest text a read returns. Longer stored values, and defaults, are cut to this many
// characters.
constexpr std::size_t kMaxValue = 255;

}  // namespace

// Starts in the folder of the default settings path, so GetMyProfile gives that folder plus
// kAdjustSettingsName until SetCurrentPath changes it.
clsCmcProfileIO::clsCmcProfileIO()
    : path_(std::filesystem::path(SettingsFile::DefaultPath(kAdjustSettingsName)).parent_path().string()) {}

std::string clsCmcProfileIO::GetMyProfile() const {
    if (path_.empty()) return Name();
    char last = path_.back();
    return path_ + (last == '/' || last == '\\' ? "" : "/") + Name();
}

bool clsCmcProfileIO::ReadText(const std::string& key, std::string& text) const {
    IniFile ini;
    // The file is loaded afresh on every read, so each loadData sees what is on disk now; a
    // missing file reads as a missing key.
    if (!ini.Load(GetMyProfile())) return false;
    const std::string* value = ini.Get(Section, key);
    if (!value) return false;
    text = value->substr(0, kMaxValue);
    return true;
}

bool clsCmcProfileIO::saveData(const std::string& key, const std::string& value) {
    IniFile ini;
    // A failed Load is ignored so that the first save creates the file; in an existing file only
    // Section's key changes.
    ini.Load(GetMyProfile());  // a missing file starts empty
    // The profile has always been written with CR LF, whatever it was read with.
    ini.SetLineEnd("\r\n");
    ini.Set(Section, key, value);
    std::string cause;
    // lastError_ is cleared on success, so LastError only ever describes the latest save.
    if (SaveIniCreatingFolder(ini, GetMyProfile(), &cause)) {
        lastError_.clear();
        return true;
    }
    lastError_ = GetMyProfile() + ": " + cause;
    return false;
}

bool clsCmcProfileIO::saveData(const std::string& key, long value) {
    return saveData(key, std::to_string(value));
}

bool clsCmcProfileIO::saveData(const std::string& key, bool value) {
    return saveData(key, std::string(value ? "1" : "0"));
}

bool clsCmcProfileIO::saveData(const std::string& key, const std::tm& value) {
    return saveData(key, DateText(value));
}

void clsCmcProfileIO::loadData(const std::string& key, std::string& value, const std::string& def) const {
    if (!ReadText(key, value)) value = def.substr(0, kMaxValue);
}

void clsCmcProfileIO::loadData(const std::string& key, long& value, long def) const {
    std::string text;
    value = def;
    if (!ReadText(key, text)) return;
    try {
        // The whole text must convert: "12" gives 12, while "12x" or "" leaves the default. The
        // out_of_range and invalid_argument that stol throws are swallowed by the catch.
        std::size_t used = 0;
        long v = std::stol(text, &used);
        if (used == text.size()) value = v;
    } catch (...) {}
}

void clsCmcProfileIO::loadData(const std::string& key, int& value, int def) const {
    long v = 0;
    loadData(key, v, def);
    // A stored value outside int's range falls back to def rather than being truncated.
    value = (v >= INT_MIN && v <= INT_MAX) ? static_cast<int>(v) : def;
}

void clsCmcProfileIO::loadData(const std::string& key, bool& value, bool def) const {
    std::string text;
    // Only the exact text "1" reads as true. "0", "true" or any other present text reads as false;
    // only a missing key gives def.
    value = ReadText(key, text) ? text == "1" : def;
}

void clsCmcProfileIO::loadData(const std::string& key, std::tm& value, const std::tm& def) const {
    std::string text;
    value = def;
    if (!ReadText(key, text)) return;
    std::tm t{};
    char tail = 0;
    // Exactly six fields must match. Fewer keeps the default, and any character after the seconds
    // converts into tail, makes the count 7 and also keeps the default.
    if (std::sscanf(text.c_str(), "%4d.%2d.%2d-%2d:%2d:%2d%c", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                    &t.tm_min, &t.tm_sec, &tail) != 6)
        return;
    // The file holds the calendar year and a month of 1 to 12, while std::tm counts years from
    // 1900 and months from 0; DateText undoes this when writing.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    value = t;
}

std::string clsCmcProfileIO::DateText(const std::tm& value) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d.%02d.%02d-%02d:%02d:%02d", value.tm_year + 1900, value.tm_mon + 1,
                  value.tm_mday, value.tm_hour, value.tm_min, value.tm_sec);
    return text;
}

std::string clsCmcProfileIO::StripTerminator(const std::string& text) {
    // Cuts at the first embedded NUL, e.g. "abc\0xyz" becomes "abc"; text without one is returned
    // whole.
    std::size_t nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

std::string clsCmcProfileIO::GetFileName(const std::string& fullName) {
    // Either separator counts, so "dir\sub/x.ini" gives "x.ini". A name without a separator is all
    // file name.
    std::size_t cut = fullName.find_last_of("/\\");
    return cut == std::string::npos ? fullName : fullName.substr(cut + 1);
}

std::string clsCmcProfileIO::GetPathName(const std::string& fullName) {
    std::size_t cut = fullName.find_last_of("/\\");
    // The folder keeps its trailing separator, so GetPathName(n) + GetFileName(n) rebuilds n. A
    // name without a separator gives an empty folder.
    return cut == std::string::npos ? std::string() : fullName.substr(0, cut + 1);
}

std::string clsCmcProfileIO::UCase16(const std::string& text) {
    std::string up = text;
    // Only ASCII a to z change. Every other byte, including those of multibyte characters, is left
    // alone whatever the locale.
    for (char& c : up)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return up;
}

}  // namespace klr
