// SettingsFile: typed values over an IniFile.
#include "platform/settings_file.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace klr {

namespace {

// Tag that marks an integer value: SetInt with -5 stores "dword:-5". GetInt demands the tag, and
// GetLooseText refuses any value that has it.
constexpr const char* kIntPrefix = "dword:";

// Escapes backslash, quote, CR, LF and tab so a value stays on one line and Unquote can reverse
// it; other bytes pass unchanged, so a"b becomes "a\"b".
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

std::optional<std::string> Unquote(const std::string& raw) {
    // Needs at least the two enclosing quotes; a value of just two quotes gives an empty text.
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return std::nullopt;
    std::string out;
    for (size_t i = 1; i + 1 < raw.size(); ++i) {
        char c = raw[i];
        // A bare quote inside the text means it is damaged, and the whole value is refused.
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        // After the skip, i must still lie before the closing quote; for the value quote, a,
        // backslash, quote, the backslash would escape the closing quote, so it is refused.
        if (++i + 1 > raw.size() - 1) return std::nullopt;  // a lone backslash before the closing quote
        switch (raw[i]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        // An unknown escape refuses the whole value rather than guessing.
        default: return std::nullopt;
        }
    }
    return out;
}

std::string HomeFolder() {
    // HOME when set and not empty, else the password database entry, else /tmp.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

}  // namespace

std::string SettingsFile::DefaultPath(const std::string& name) {
    std::string base;
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        base = HomeFolder() + "/.config";
    }
    return base + "/klr52m/" + name;
}

bool SettingsFile::Load() { return ini_.Load(path_); }

bool SettingsFile::Save(std::string* why) const {
    // Works on a copy, so the loaded store keeps its non-entry lines and only the written file
    // drops them.
    IniFile clean = ini_;
    clean.DropNonEntries();
    return SaveIniCreatingFolder(clean, path_, why);
}

bool SaveIniCreatingFolder(const IniFile& ini, const std::string& path, std::string* why) {
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    std::error_code ec;
    auto folder = std::filesystem::path(path).parent_path();
    // create_directories returns false both when the folder already exists (ec clear) and when it
    // fails (ec set), so only ec marks a failure.
    if (!folder.empty() && !std::filesystem::create_directories(folder, ec) && ec) return fail(ec.message());
    // A directory standing at the file's path is reported as EISDIR before any write is tried.
    if (std::filesystem::is_directory(path, ec)) return fail(std::strerror(EISDIR));
    return ini.Save(path, why);
}

std::optional<std::int32_t> SettingsFile::GetInt(const std::string& key, const std::string& name) const {
    const std::string* raw = ini_.Get(key, name);
    // Values without the tag, such as a quoted text or a bare number, are not integers here.
    if (!raw || raw->rfind(kIntPrefix, 0) != 0) return std::nullopt;
    const char* digits = raw->c_str() + std::char_traits<char>::length(kIntPrefix);
    if (*digits == '\0') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    // errno is reset so an ERANGE from strtoll is seen; end must reach the terminator, so
    // "dword:12x" gives null, and "dword:3000000000" fails the 32-bit range test.
    long long v = std::strtoll(digits, &end, 10);
    if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::optional<std::string> SettingsFile::GetText(const std::string& key, const std::string& name) const {
    const std::string* raw = ini_.Get(key, name);
    if (!raw) return std::nullopt;
    // Null also when the stored value is not a well-formed quoted text.
    return Unquote(*raw);
}

std::optional<std::string> SettingsFile::GetLooseText(const std::string& key, const std::string& name) const {
    // Valid quoted text first; else a raw value is taken only if it is not empty, does not start
    // with a quote (a damaged text) and lacks the integer tag; for example, COM3 gives "COM3".
    if (auto text = GetText(key, name)) return text;
    const std::string* raw = ini_.Get(key, name);
    if (!raw || raw->empty() || raw->front() == '"' || raw->rfind(kIntPrefix, 0) == 0) return std::nullopt;
    return *raw;
}

std::vector<std::string> SettingsFile::Problems() const {
    std::vector<std::string> problems;
    for (const IniFile::SkippedLine& line : ini_.NotUnderstood()) {
        // One message per skipped line, using the line number IniFile recorded.
        problems.push_back(path_ + ":" + std::to_string(line.number) +
                           ": this line is not understood and was skipped: " + line.text);
    }
    return problems;
}

void SettingsFile::SetInt(const std::string& key, const std::string& name, std::int32_t value) {
    ini_.Set(key, name, kIntPrefix + std::to_string(value));
}

void SettingsFile::SetText(const std::string& key, const std::string& name, const std::string& value) {
    ini_.Set(key, name, Quote(value));
}

}  // namespace klr
