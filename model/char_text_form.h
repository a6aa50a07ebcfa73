// The editable text form of radio display texts: printable characters as themselves, "%" as
// "%%", user characters (16-31) and codes 127-255 as "%" and two hexadecimal digits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace klr {

// Up to the first code below 16, at most 255 codes.
std::string CharCodesToText(const std::uint8_t* codes, int count);
// At most 255 characters of the text form read back into codes.
std::vector<std::uint8_t> TextToCharCodes(const std::string& text);

}  // namespace klr
