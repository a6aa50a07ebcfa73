// IniFile: parsing and writing profile-style files.
#include "platform/ini_file.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"

namespace klr {

namespace {

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

}  // namespace

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool IniFile::Load(const std::string& path) {
    sections_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    Parse(s.str());
    return true;
}

void IniFile::Parse(const std::string& text) {
    sections_.clear();
    Section* current = nullptr;
    std::istringstream in(text);
    for (std::string raw; std::getline(in, raw);) {
        std::string line = Trim(raw);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            auto close = line.rfind(']');
            if (close == std::string::npos || close == 0) {
                current = nullptr;
                continue;
            }
            std::string name = Trim(line.substr(1, close - 1));
            current = Find(name);
            if (!current) {
                sections_.push_back({name, {}});
                current = &sections_.back();
            }
            continue;
        }
        auto eq = line.find('=');
        if (!current || eq == std::string::npos) continue;
        std::string key = Trim(line.substr(0, eq));
        if (key.empty()) continue;
        // The first occurrence of a key wins, as profile readers do.
        bool known = false;
        for (const Entry& e : current->entries) known = known || EqualNoCase(e.key, key);
        if (!known) current->entries.push_back({key, Trim(line.substr(eq + 1))});
    }
}

std::string IniFile::Text() const {
    std::string text;
    for (const Section& s : sections_) {
        if (!text.empty()) text += '\n';
        text += "[" + s.name + "]\n";
        for (const Entry& e : s.entries) text += e.key + "=" + e.value + "\n";
    }
    return text;
}

bool IniFile::Save(const std::string& path) const {
    AtomicFile out;
    if (!out.Open(path)) return false;
    const std::string text = Text();
    if (std::fwrite(text.data(), 1, text.size(), out.Stream()) != text.size()) return false;
    return out.Commit() == AtomicFile::Result::Ok;
}

IniFile::Section* IniFile::Find(const std::string& section) {
    for (Section& s : sections_) {
        if (EqualNoCase(s.name, section)) return &s;
    }
    return nullptr;
}

const IniFile::Section* IniFile::Find(const std::string& section) const {
    return const_cast<IniFile*>(this)->Find(section);
}

const std::string* IniFile::Get(const std::string& section, const std::string& key) const {
    const Section* s = Find(section);
    if (!s) return nullptr;
    for (const Entry& e : s->entries) {
        if (EqualNoCase(e.key, key)) return &e.value;
    }
    return nullptr;
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& text) {
    // One line per value: a line break would start a line of its own.
    std::string value = text;
    for (char& c : value) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    Section* s = Find(section);
    if (!s) {
        sections_.push_back({section, {}});
        s = &sections_.back();
    }
    for (Entry& e : s->entries) {
        if (EqualNoCase(e.key, key)) {
            e.value = value;
            return;
        }
    }
    s->entries.push_back({key, value});
}

bool IniFile::HasSection(const std::string& section) const { return Find(section) != nullptr; }

}  // namespace klr
