// IniFile: sections of "key=value" lines, as profile files hold them. Section and key names
// match without regard to case; order of sections and keys is kept.
#pragma once

#include <string>
#include <vector>

namespace klr {

class IniFile {
public:
    // Reads the file; false (and empty contents) when it is missing or unreadable. Lines that
    // are neither "[section]" nor "key=value" inside a section are skipped.
    bool Load(const std::string& path);
    void Parse(const std::string& text);
    // Writes through a temporary file, so a failed write keeps the old file.
    bool Save(const std::string& path) const;
    std::string Text() const;

    // The value text, trimmed of blanks; null when the section or key is absent.
    const std::string* Get(const std::string& section, const std::string& key) const;
    // Line breaks in the value become blanks.
    void Set(const std::string& section, const std::string& key, const std::string& value);
    bool HasSection(const std::string& section) const;
    void Clear() { sections_.clear(); }

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    Section* Find(const std::string& section);
    const Section* Find(const std::string& section) const;

    std::vector<Section> sections_;
};

// Equal ignoring ASCII letter case.
bool EqualNoCase(const std::string& a, const std::string& b);

}  // namespace klr
