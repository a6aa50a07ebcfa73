// The editable text form of radio display texts, in UTF-8: the characters of the radio's font
// (ASCII 32-126 and the Latin-1 letters and signs 160-255) as themselves, "%" as "%%", user
// characters (16-31) and the codes 127-159, which have no character, as "%" and two
// hexadecimal digits. The one place where typed text becomes the radio's character codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace klr {

// Up to the first code below 16, at most 255 codes.
std::string CharCodesToText(const std::uint8_t* codes, int count);

// A character of typed text the radio cannot show, and where it stands (1 = first character).
struct ForeignChar {
    std::string character;  // as typed (UTF-8), or "\xNN" for a byte that is no UTF-8
    int position = 0;
};

struct CharTextReading {
    std::vector<std::uint8_t> codes;
    std::optional<ForeignChar> foreign;  // the first character outside the radio's set
};

// At most 255 characters of the text form read back into codes. A character outside the
// radio's set is reported and read as a blank; control characters read as blanks.
CharTextReading ReadCharText(const std::string& text);
std::vector<std::uint8_t> TextToCharCodes(const std::string& text);

// The characters of UTF-8 text in order (code points); a byte that is no UTF-8 comes back as
// -1 - byte.
std::vector<int> DecodeUtf8(const std::string& text);
std::string EncodeUtf8(int codePoint);

}  // namespace klr
