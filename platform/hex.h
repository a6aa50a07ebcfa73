// Hex digits: a digit's value, hex text as bytes, a byte as two digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace klr {

// 0 to 15 for '0'-'9', 'A'-'F' and 'a'-'f'; -1 for any other character.
int HexDigitValue(char c);
// As HexDigitValue, but only upper-case letters count as digits.
int UpperHexDigitValue(char c);
// Each pair of hex digits is one byte. Other characters are skipped, and a lone last digit is
// the high nibble of a last byte.
std::vector<std::uint8_t> HexTextToBytes(std::string_view text);
// Two upper-case hex digits.
std::string ByteToHex(std::uint8_t value);

}  // namespace klr
