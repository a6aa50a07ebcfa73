// Number parsing and the small text helpers of the codecs.
#include "model/number_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace klr {

bool IsDigitChar(int c) { return c >= '0' && c <= '9'; }
bool IsPrintable(int c) { return c >= 32 && c <= 126; }

// The limit is tested before each character, so at most `limit` characters are kept and later
// digits are dropped. NUL never matches `extra`. For example, ("12.5 MHz", ".") gives "12.5".
std::string KeepChars(const std::string& text, const std::string& extra, int limit) {
    std::string out;
    for (char c : text) {
        if (limit >= 0 && static_cast<int>(out.size()) >= limit) break;
        if (IsDigitChar(static_cast<unsigned char>(c)) || (c != '\0' && extra.find(c) != std::string::npos)) {
            out.push_back(c);
        }
    }
    return out;
}

// strtod reads the longest number at the start and ignores what follows, so "12.5x" gives 12.5.
// Text with no number at its start gives 0.
double ReadReal(const std::string& text) {
    if (text.empty()) return 0.0;
    char* end = nullptr;
    double x = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return 0.0;
    return x;
}

// A minus sign is allowed only first, with at most one point and 1 to 15 digits. "-.5" gives -0.5,
// while "." and "-" give nothing because they have no digits.
std::optional<double> ReadDecimal(const std::string& text) {
    const std::string t = TrimText(text);
    size_t k = 0;
    if (k < t.size() && t[k] == '-') ++k;
    size_t digits = 0;
    bool point = false;
    for (; k < t.size(); ++k) {
        if (IsDigitChar(static_cast<unsigned char>(t[k]))) {
            ++digits;
        } else if (t[k] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || digits > 15) return std::nullopt;
    return std::strtod(t.c_str(), nullptr);
}

// 2.5 gives 3, -2.5 gives -3 and 2.4 gives 2.
std::int64_t RoundHalfAway(double x) { return static_cast<std::int64_t>(x < 0 ? x - 0.5 : x + 0.5); }

std::int64_t ParseNumber(const std::string& text, const std::string& extra) {
    return RoundHalfAway(ReadReal(KeepChars(text, extra, 9)));
}

// Every byte up to 32 counts as blank, so an all-blank text comes back empty.
std::string TrimText(const std::string& text) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
    return text.substr(b, e - b);
}

std::string Format(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the full length needed even when it cuts the output, and a negative value
    // on error, which yields an empty string.
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return std::string();
    if (n < static_cast<int>(sizeof buffer)) return std::string(buffer, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    // The first vsnprintf consumed `args`, so the list is started again before the second pass.
    // The buffer is one byte longer for the terminator, which the resize then removes.
    va_start(args, format);
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    big.resize(static_cast<size_t>(n));
    return big;
}

}  // namespace klr
