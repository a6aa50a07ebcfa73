// Hex digits: a digit's value, hex text as bytes, a byte as two digits.
#include "platform/hex.h"

namespace klr {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Lower-case 'a' to 'f' give -1; every other character is treated as in HexDigitValue.
int UpperHexDigitValue(char c) { return c >= 'a' && c <= 'f' ? -1 : HexDigitValue(c); }

std::vector<std::uint8_t> HexTextToBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    int high = -1;
    // "1A-2B" gives {0x1A, 0x2B}, and "1A 2" gives {0x1A, 0x20}.
    for (char c : text) {
        int d = HexDigitValue(c);
        if (d < 0) continue;
        if (high < 0) {
            high = d;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | d));
            high = -1;
        }
    }
    if (high >= 0) bytes.push_back(static_cast<std::uint8_t>(high << 4));
    return bytes;
}

std::string ByteToHex(std::uint8_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // The high nibble indexes the first digit and the low nibble the second, so 0x5C gives "5C".
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

}  // namespace klr
