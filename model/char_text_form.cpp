// Conversion between display codes and their UTF-8 text form.
#include "model/char_text_form.h"

#include <algorithm>

#include "model/number_text.h"
#include "platform/hex.h"

namespace klr {

namespace {

// A character of decoded text as a hexadecimal digit; characters beyond ASCII are none.
int HexValue(int c) { return c >= 0 && c < 128 ? HexDigitValue(static_cast<char>(c)) : -1; }

// Codes the font draws as a character of the same Unicode value.
bool IsFontCharacter(int c) { return (c >= 32 && c <= 126) || (c >= 160 && c <= 255); }

}  // namespace

// Each lead byte sets the sequence length, its payload bits are taken, then six bits are added
// from each continuation byte. Example: "é" is C3 A9, giving length 2 and cp = (0x03 << 6) | 0x29
// = 0xE9. A failed sequence moves on by only one byte, so the bytes after a bad lead byte are read
// again as new characters.
std::vector<int> DecodeUtf8(const std::string& text) {
    std::vector<int> out;
    for (size_t k = 0; k < text.size();) {
        const auto b = static_cast<unsigned char>(text[k]);
        int length = b < 0x80             ? 1
                     : (b & 0xE0) == 0xC0 ? 2
                     : (b & 0xF0) == 0xE0 ? 3
                     : (b & 0xF8) == 0xF0 ? 4
                                          : 0;
        int cp = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        // A lead byte that fits no pattern (length 0), or a sequence that would run past the end
        // of the text, fails before any continuation byte is read.
        bool ok = length > 0 && k + static_cast<size_t>(length) <= text.size();
        for (int i = 1; ok && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[k + static_cast<size_t>(i)]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms would let a byte pass as another character.
        static const int kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // Example: C0 80 decodes to 0, which is below kLeast[2] = 0x80. Both bytes then come out
        // as errors, -193 and -129. When length is 0, ok is already false, so kLeast[0] is never
        // the deciding value.
        if (ok && cp < kLeast[length]) ok = false;
        if (!ok) {
            // -1 - b maps the bytes 0x00..0xFF to -1..-256. These are negative and so apart from
            // every code point, and -1 - value gives the byte back.
            out.push_back(-1 - b);
            ++k;
            continue;
        }
        out.push_back(cp);
        k += static_cast<size_t>(length);
    }
    return out;
}

// The output length is chosen from the value range. Example: 0xE9 is below 0x800, so it becomes
// 0xC0 | 3 = C3 and 0x80 | 0x29 = A9.
std::string EncodeUtf8(int cp) {
    std::string out;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

// Code 20 comes out as "%14" and code 127 as "%7F", since neither is a font character. A code
// below 16 ends the text, so those codes never reach the escape branch.
std::string CharCodesToText(const std::uint8_t* codes, int count) {
    std::string out;
    count = std::min(count, 255);
    for (int k = 0; k < count; ++k) {
        int c = codes[k];
        if (c < 16) break;
        if (c == '%') {
            out += "%%";
        } else if (IsFontCharacter(c)) {
            out += EncodeUtf8(c);
        } else {
            out += Format("%%%02X", c);
        }
    }
    return out;
}

CharTextReading ReadCharText(const std::string& full) {
    std::vector<int> text = DecodeUtf8(full);
    // The limit counts decoded characters, so "%41" uses three of the 255 even though it gives one
    // code.
    if (text.size() > 255) text.resize(255);
    CharTextReading reading;
    std::vector<std::uint8_t>& out = reading.codes;
    for (size_t k = 0; k < text.size(); ++k) {
        const int c = text[k];
        if (c == '%') {
            // A doubled "%" reads back as one '%' code, matching what CharCodesToText writes for
            // code 37.
            if (k + 1 < text.size() && text[k + 1] == '%') {
                out.push_back('%');
                ++k;
                continue;
            }
            // An escape needs two more characters. A "%" near the end, as in "%4", is kept as a
            // literal '%' and the rest is read normally.
            if (k + 2 < text.size()) {
                int hi = HexValue(text[k + 1]);
                int lo = HexValue(text[k + 2]);
                // Values below 16 are refused because they would read back as the end of the text
                // in CharCodesToText. "%0A" is therefore read as '%', '0', 'A'. An escape may also
                // name a font character, so "%41" gives 'A'.
                if (hi >= 0 && lo >= 0 && hi * 16 + lo >= 16) {
                    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
                    k += 2;
                    continue;
                }
            }
            out.push_back('%');
        } else if (IsFontCharacter(c)) {
            out.push_back(static_cast<std::uint8_t>(c));
        } else {
            // Only the first foreign character is recorded. Characters below 32 and code 127 are
            // not foreign: they just become blanks. The position is the 1-based index among
            // decoded characters, not among bytes. -1 - c gives back the raw byte for "\xNN".
            if ((c >= 0x80 || c < 0) && !reading.foreign) {
                const std::string shown = c < 0 ? Format("\\x%02X", -1 - c) : EncodeUtf8(c);
                reading.foreign = ForeignChar{shown, static_cast<int>(k) + 1};
            }
            out.push_back(' ');
        }
    }
    return reading;
}

// The foreign-character report is dropped; a character outside the set still comes back as a
// blank.
std::vector<std::uint8_t> TextToCharCodes(const std::string& text) { return ReadCharText(text).codes; }

}  // namespace klr
