// Multi-line measurement on top of the one-line metrics, and the fixed-width stand-in.
#include "sheets/text_metrics.h"

#include <algorithm>

namespace klr {

// Measures each stretch between line breaks and keeps the widest. An empty text counts as one
// empty line.
int TextMetrics::TextWidth(const cmcFont& font, std::string_view text) const {
    int widest = 0;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        widest =
            std::max(widest, LineWidth(font, text.substr(start, nl == text.npos ? text.npos : nl - start)));
        if (nl == text.npos) break;
        start = nl + 1;
    }
    return widest;
}

int TextMetrics::TextHeight(const cmcFont& font, std::string_view text) const {
    // For example, "a\nb\n" counts as three lines: two breaks plus one.
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return lines * LineHeight(font);
}

int FixedTextMetrics::LineWidth(const cmcFont& font, std::string_view line) const {
    // Counts bytes, not characters. With PixelHeight 16, each byte is 8 wide.
    return static_cast<int>(line.size()) * std::max(1, font.PixelHeight() / 2);
}

int FixedTextMetrics::LineHeight(const cmcFont& font) const { return std::max(1, font.PixelHeight()); }

}  // namespace klr
