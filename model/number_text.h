// Text helpers shared by the codecs: number parsing, character filtering, trimming, formatting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace klr {

// Keeps '0'-'9' plus the characters in `extra`, cuts to the first 9, reads the rest as a decimal
// number with fraction and rounds half away from zero. An empty or unreadable text reads as 0.
std::int64_t ParseNumber(const std::string& text, const std::string& extra = "");

// The characters of `text` that are digits or appear in `extra`, cut to `limit` characters
// (no limit when negative).
std::string KeepChars(const std::string& text, const std::string& extra, int limit = -1);

// Reads a decimal number with fraction; an unreadable text reads as 0.
double ReadReal(const std::string& text);

// A decimal number as a person types it: an optional "-", digits, an optional "." and more
// digits, blanks around it allowed. Nothing for any other text (empty, "1e3", "12 s", "1-2").
std::optional<double> ReadDecimal(const std::string& text);

// Blanks (spaces and control characters) removed at both ends.
std::string TrimText(const std::string& text);

// Truncation toward zero after adding 0.5 with the sign of the number.
std::int64_t RoundHalfAway(double x);

// printf into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool IsDigitChar(int c);
bool IsPrintable(int c);

}  // namespace klr
