// Numbers read from overlay entries, checked against the range they can mean, so that an
// impossible entry stops the program with its name rather than overflowing a layout.
#pragma once

#include <string>
#include <string_view>

namespace klr {

// The overlay error: the entry's name and what is wrong with it, then exit status 3.
[[noreturn]] void OverlayError(const std::string& entry, const std::string& cause);

// The decimal number at the start of `text` (blanks, an optional sign, digits; the rest is
// ignored, no digits read as 0), when it lies within lo..hi; an overlay error naming the entry
// and `meaning` otherwise.
int OverlayNumber(const std::string& entry, std::string_view text, int lo, int hi, const char* meaning);

}  // namespace klr
