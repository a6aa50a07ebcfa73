// Small text helpers of the definition parsers: double-byte awareness and trimming.
#pragma once

#include <string>
#include <string_view>

namespace klr {

// First byte of a double-byte character in the overlay's legacy code page; its second byte
// never counts as a delimiter.
inline bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes taken by the character starting at i (never past the end): a well-formed UTF-8
// sequence as a whole, else a legacy double-byte pair, else one byte. Neither form can swallow
// an ASCII delimiter that stands on its own.
inline size_t CharLength(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0xC2 && c <= 0xF4) {
        const size_t n = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        bool whole = i + n <= s.size();
        for (size_t k = 1; whole && k < n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            whole = t >= 0x80 && t <= 0xBF;
        }
        if (whole) return n;
    }
    return IsLeadByte(c) && i + 1 < s.size() ? 2 : 1;
}

// Leading and trailing spaces and control characters removed.
inline std::string_view TrimControls(std::string_view s) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Leading and trailing spaces and tabs removed.
inline std::string_view TrimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Groups in parentheses of a style or directive line: a "(" opens, the next ")" closes; text
// outside groups is skipped. An unclosed group runs to the end of the line.
template <typename Fn>
void ForEachGroup(std::string_view line, Fn&& fn) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] != '(') {
            i += CharLength(line, i);
            continue;
        }
        size_t start = ++i;
        while (i < line.size() && line[i] != ')') i += CharLength(line, i);
        fn(line.substr(start, (i < line.size() ? i : line.size()) - start));
        if (i < line.size()) ++i;
    }
}

}  // namespace klr
