// Overlay texts used as formats: placeholders filled without handing the text to printf, so a
// stray "%" in a text or a file name can do no harm.
#pragma once

#include <string>

namespace klr {

// The first "%s" (or "%d") replaced by value, "%%" by "%"; other text kept.
std::string FormatText(const std::string& format, const std::string& value);
std::string FormatText(const std::string& format, int value);

}  // namespace klr
