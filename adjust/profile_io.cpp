// Reading and writing "Profile.INI": [section] headers and key=value lines, matched without
// regard to case as the platform's profile functions did.
#include "adjust/profile_io.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/exe_path.h"

namespace klr {

namespace {

constexpr std::size_t kMaxValue = 255;

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool SameText(const std::string& a, const std::string& b) {
    return clsCmcProfileIO::UCase16(a) == clsCmcProfileIO::UCase16(b);
}

std::vector<std::string> ReadLines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool SectionHeader(const std::string& line, std::string& name) {
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    name = Trim(t.substr(1, t.size() - 2));
    return true;
}

}  // namespace

clsCmcProfileIO::clsCmcProfileIO() : path_(ExecutableFolder()) {}

std::string clsCmcProfileIO::GetMyProfile() const {
    if (path_.empty()) return Name();
    char last = path_.back();
    return path_ + (last == '/' || last == '\\' ? "" : "/") + Name();
}

bool clsCmcProfileIO::ReadText(const std::string& key, std::string& text) const {
    bool inSection = false;
    for (const std::string& line : ReadLines(GetMyProfile())) {
        std::string name;
        if (SectionHeader(line, name)) {
            inSection = SameText(name, Section);
            continue;
        }
        if (!inSection) continue;
        std::size_t eq = line.find('=');
        if (eq == std::string::npos || !SameText(Trim(line.substr(0, eq)), key)) continue;
        text = Trim(line.substr(eq + 1)).substr(0, kMaxValue);
        return true;
    }
    return false;
}

bool clsCmcProfileIO::saveData(const std::string& key, const std::string& value) {
    std::vector<std::string> lines = ReadLines(GetMyProfile());
    std::string entry = key + "=" + value;
    bool inSection = false, done = false;
    std::size_t sectionEnd = lines.size();
    bool sectionSeen = false;
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        std::string name;
        if (SectionHeader(lines[i], name)) {
            if (inSection) {
                sectionEnd = i;
                break;
            }
            inSection = SameText(name, Section);
            if (inSection) sectionSeen = true;
            continue;
        }
        if (!inSection) continue;
        std::size_t eq = lines[i].find('=');
        if (eq != std::string::npos && SameText(Trim(lines[i].substr(0, eq)), key)) {
            lines[i] = entry;
            done = true;
        }
    }
    if (!done) {
        if (sectionSeen) {
            // Keep the new key inside its section, before any blank lines that close it.
            std::size_t at = sectionEnd;
            while (at > 0 && Trim(lines[at - 1]).empty()) --at;
            lines.insert(lines.begin() + at, entry);
        } else {
            lines.push_back("[" + Section + "]");
            lines.push_back(entry);
        }
    }
    std::string file = GetMyProfile();
    std::string temp = file + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << "\r\n";
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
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
        std::size_t used = 0;
        long v = std::stol(text, &used);
        if (used == text.size()) value = v;
    } catch (...) {}
}

void clsCmcProfileIO::loadData(const std::string& key, int& value, int def) const {
    long v = 0;
    loadData(key, v, def);
    value = (v >= INT_MIN && v <= INT_MAX) ? static_cast<int>(v) : def;
}

void clsCmcProfileIO::loadData(const std::string& key, bool& value, bool def) const {
    std::string text;
    value = ReadText(key, text) ? text == "1" : def;
}

void clsCmcProfileIO::loadData(const std::string& key, std::tm& value, const std::tm& def) const {
    std::string text;
    value = def;
    if (!ReadText(key, text)) return;
    std::tm t{};
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d.%2d.%2d-%2d:%2d:%2d%c", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                    &t.tm_min, &t.tm_sec, &tail) != 6)
        return;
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
    std::size_t nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

std::string clsCmcProfileIO::GetFileName(const std::string& fullName) {
    std::size_t cut = fullName.find_last_of("/\\");
    return cut == std::string::npos ? fullName : fullName.substr(cut + 1);
}

std::string clsCmcProfileIO::GetPathName(const std::string& fullName) {
    std::size_t cut = fullName.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : fullName.substr(0, cut + 1);
}

std::string clsCmcProfileIO::UCase16(const std::string& text) {
    std::string up = text;
    for (char& c : up)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return up;
}

}  // namespace klr
