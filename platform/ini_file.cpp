// IniFile: parsing and writing profile-style files.
#include "platform/ini_file.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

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
    // Clearing first means a failed load leaves no lines behind. The file is read in binary so
    // that Parse can still see "\r\n" line ends.
    lines_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    Parse(s.str());
    return true;
}

void IniFile::Parse(const std::string& text) {
    lines_.clear();
    // The line-end style comes from the first break only; text with no break gets "\n".
    const size_t firstBreak = text.find('\n');
    lineEnd_ =
        firstBreak != std::string::npos && firstBreak > 0 && text[firstBreak - 1] == '\r' ? "\r\n" : "\n";
    bool inSection = false;
    std::istringstream in(text);
    for (std::string raw; std::getline(in, raw);) {
        // Every carriage return before the break belongs to the line end: a stray one kept in
        // the text would come off only at the next reading, so a file would change at each save.
        while (!raw.empty() && raw.back() == '\r') raw.pop_back();
        Line line;
        line.text = raw;
        const std::string trimmed = Trim(raw);
        // A header needs a ']' after its first character. The name lies between the '[' and the
        // last ']', so "[A]x]" names "A]x", while "[" alone is a broken header.
        if (!trimmed.empty() && trimmed[0] == '[') {
            const auto close = trimmed.rfind(']');
            // After a broken header, inSection is false, so entry-like lines are kept as Other
            // until the next good header.
            inSection = close != std::string::npos && close != 0;
            line.kind = inSection ? Line::Kind::Section : Line::Kind::BrokenSection;
            if (inSection) line.name = Trim(trimmed.substr(1, close - 1));
        } else if (const auto eq = trimmed.find('=');
                   inSection && trimmed[0] != ';' && eq != std::string::npos && eq > 0) {
            line.kind = Line::Kind::Entry;
            line.name = Trim(trimmed.substr(0, eq));
            line.value = Trim(trimmed.substr(eq + 1));
        }
        // Every line is kept, comments and blanks included, so Text writes the file back as it was
        // read.
        lines_.push_back(std::move(line));
    }
}

std::vector<IniFile::SkippedLine> IniFile::NotUnderstood() const {
    std::vector<SkippedLine> skipped;
    // Line numbers start at 1. Blank lines and ';' comments are not reported, but broken headers
    // always are.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const std::string trimmed = Trim(line.text);
        const bool ignored = trimmed.empty() || trimmed[0] == ';';
        if (line.kind == Line::Kind::BrokenSection || (line.kind == Line::Kind::Other && !ignored))
            skipped.push_back({static_cast<int>(i) + 1, trimmed});
    }
    return skipped;
}

std::string IniFile::Text() const {
    std::string text;
    // Every line gets a line end, the last one included.
    for (const Line& line : lines_) text += line.text + lineEnd_;
    return text;
}

bool IniFile::Save(const std::string& path, std::string* cause) const {
    AtomicFile out;
    bool saved = out.Open(path);
    if (saved) {
        const std::string text = Text();
        // A short write skips Commit, and the AtomicFile destructor then removes the temporary
        // file, so the old file stays as it was.
        saved = std::fwrite(text.data(), 1, text.size(), out.Stream()) == text.size() &&
                out.Commit() == AtomicFile::Result::Ok;
    }
    if (!saved && cause) *cause = out.Cause().empty() ? "the file could not be written" : out.Cause();
    return saved;
}

void IniFile::DropNonEntries() {
    // Keeps only good section headers and the entries under them, with one blank line before every
    // section after the first. Entries after a broken header are dropped until the next good
    // header.
    std::vector<Line> kept;
    bool inSection = false;
    for (Line& line : lines_) {
        if (line.kind == Line::Kind::Section) {
            if (!kept.empty()) kept.push_back(Line{});
            inSection = true;
        } else if (line.kind == Line::Kind::BrokenSection) {
            inSection = false;
            continue;
        } else if (line.kind != Line::Kind::Entry || !inSection) {
            continue;
        }
        kept.push_back(std::move(line));
    }
    lines_ = std::move(kept);
}

template <class Visit>
bool IniFile::VisitEntries(const std::string& section, Visit visit) const {
    bool inSection = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Line::Kind::Section || line.kind == Line::Kind::BrokenSection) {
            // Section names compare without case. Every section with the name is visited in file
            // order, and the visit stops at the first call that returns true.
            inSection = line.kind == Line::Kind::Section && EqualNoCase(line.name, section);
        } else if (inSection && line.kind == Line::Kind::Entry && visit(i)) {
            return true;
        }
    }
    return false;
}

IniFile::Line IniFile::MakeEntry(const std::string& key, const std::string& value) {
    Line line;
    line.kind = Line::Kind::Entry;
    line.name = key;
    line.value = value;
    line.text = key + "=" + value;
    return line;
}

// Gives the first matching key, searching across repeated sections. The pointer points into
// lines_, so any later change to lines_ can invalidate it.
const std::string* IniFile::Get(const std::string& section, const std::string& key) const {
    const std::string* found = nullptr;
    VisitEntries(section, [&](size_t i) {
        if (EqualNoCase(lines_[i].name, key)) found = &lines_[i].value;
        return found != nullptr;
    });
    return found;
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& text) {
    // One line per value: a line break would start a line of its own.
    std::string value = text;
    for (char& c : value) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    size_t entry = 0;
    // An existing entry is rebuilt as "key=value" in place, so its old spacing and key case are
    // replaced by the given ones.
    if (VisitEntries(section, [&](size_t i) {
            entry = i;
            return EqualNoCase(lines_[i].name, key);
        })) {
        lines_[entry] = MakeEntry(key, value);
        return;
    }
    auto isHeader = [](const Line& line) {
        return line.kind == Line::Kind::Section || line.kind == Line::Kind::BrokenSection;
    };
    // Otherwise the entry goes at the end of the first section with the name. Blank lines at the
    // section's end stay after the new entry.
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Line::Kind::Section || !EqualNoCase(lines_[i].name, section)) continue;
        size_t end = i + 1;
        while (end < lines_.size() && !isHeader(lines_[end])) ++end;
        while (end > i + 1 && Trim(lines_[end - 1].text).empty()) --end;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end), MakeEntry(key, value));
        return;
    }
    // With no such section, a new one is appended after a blank line, unless the last line is
    // already blank.
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(Line{});
    Line header;
    header.kind = Line::Kind::Section;
    header.name = section;
    header.text = "[" + section + "]";
    lines_.push_back(std::move(header));
    lines_.push_back(MakeEntry(key, value));
}

bool IniFile::HasSection(const std::string& section) const {
    for (const Line& line : lines_) {
        // Broken headers do not count as sections.
        if (line.kind == Line::Kind::Section && EqualNoCase(line.name, section)) return true;
    }
    return false;
}

}  // namespace klr
