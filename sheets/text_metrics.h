// TextMetrics: how core measures captions. The GUI answers with its fonts; the CLI and the tests
// use FixedTextMetrics.
#pragma once

#include <string_view>

#include "sheets/cell_font.h"

namespace klr {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width in pixels of one line of text (no line breaks) in the font.
    virtual int LineWidth(const cmcFont& font, std::string_view line) const = 0;
    // Height in pixels of one line in the font.
    virtual int LineHeight(const cmcFont& font) const = 0;

    // A text of several lines: the width of its widest line, the sum of its line heights.
    int TextWidth(const cmcFont& font, std::string_view text) const;
    int TextHeight(const cmcFont& font, std::string_view text) const;
};

// Every character as wide as half the font's pixel height (at least 1), every line as high as
// the pixel height: predictable numbers for headless layouts and tests.
class FixedTextMetrics : public TextMetrics {
public:
    int LineWidth(const cmcFont& font, std::string_view line) const override;
    int LineHeight(const cmcFont& font) const override;
};

}  // namespace klr
