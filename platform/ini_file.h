// IniFile: sections of "key=value" lines, as profile files hold them. Section and key names
// match without regard to case. Every line of the file is kept in its place, including those
// that are not entries (comments, blank lines, damaged lines), and so is its line end.
#pragma once

#include <string>
#include <vector>

namespace klr {

class IniFile {
public:
    // Reads the file; false (and empty contents) when it is missing or unreadable.
    bool Load(const std::string& path);
    // Lines that are neither "[section]" nor "key=value" inside a section are kept as they are
    // but hold no value. The line end is the text's first one ("\r\n" or "\n").
    void Parse(const std::string& text);
    // Writes through a temporary file, so a failed write keeps the old file.
    // On failure `cause` (when given) says why, in the system's words.
    bool Save(const std::string& path, std::string* cause = nullptr) const;
    std::string Text() const;

    // The value text, trimmed of blanks; null when the section or key is absent. A repeated
    // section continues the first, and the first of two equal keys wins.
    const std::string* Get(const std::string& section, const std::string& key) const;
    // Rewrites the key's line in place, or adds one at the end of the section's first part
    // (before its closing blank lines), or a new section at the end. Line breaks in the value
    // become blanks.
    void Set(const std::string& section, const std::string& key, const std::string& value);
    bool HasSection(const std::string& section) const;
    void Clear() { lines_.clear(); }
    // Removes every line that is not a section header or an entry of one: text in front of the
    // first section, damaged lines and blank lines; a blank line then separates the sections.
    void DropNonEntries();
    void SetLineEnd(const std::string& lineEnd) { lineEnd_ = lineEnd; }

    struct SkippedLine {
        int number;  // from 1
        std::string text;
    };
    // Lines that are not blank, not a comment, and neither a section nor an entry inside one.
    std::vector<SkippedLine> NotUnderstood() const;

private:
    struct Line {
        enum class Kind { Other, Section, BrokenSection, Entry };
        Kind kind = Kind::Other;
        std::string text;   // as read, without its line end
        std::string name;   // the section's name or the entry's key
        std::string value;  // an entry's value
    };
    // Calls visit(index) for each entry line of the section; stops when visit returns true.
    template <class Visit>
    bool VisitEntries(const std::string& section, Visit visit) const;
    static Line MakeEntry(const std::string& key, const std::string& value);

    std::vector<Line> lines_;
    std::string lineEnd_ = "\n";
};

// Equal ignoring ASCII letter case.
bool EqualNoCase(const std::string& a, const std::string& b);

}  // namespace klr
