// Breaking a cell's text into lines that fit a width, the same on screen and on paper.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheets/cell_font.h"

namespace klr {

class TextMetrics;

// The text's lines (split at line breaks), each broken at blanks so that it fits width; a word
// wider than width is broken between characters (never inside a UTF-8 sequence). A line always
// keeps at least one character, so a width too small for anything still shows the text.
std::vector<std::string> WrapText(const TextMetrics& metrics, const cmcFont& font, std::string_view text,
                                  int width);

}  // namespace klr
