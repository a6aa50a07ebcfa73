// Conversion between display codes and their "%" text form.
#include "model/char_text_form.h"

#include <algorithm>

#include "model/number_text.h"
#include "platform/hex.h"

namespace klr {

std::string CharCodesToText(const std::uint8_t* codes, int count) {
    std::string out;
    count = std::min(count, 255);
    for (int k = 0; k < count; ++k) {
        int c = codes[k];
        if (c < 16) break;
        if (c == '%') {
            out += "%%";
        } else if (IsPrintable(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out += Format("%%%02X", c);
        }
    }
    return out;
}

std::vector<std::uint8_t> TextToCharCodes(const std::string& full) {
    std::string text = full.substr(0, std::min<size_t>(full.size(), 255));
    std::vector<std::uint8_t> out;
    for (size_t k = 0; k < text.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(text[k]);
        if (c == '%') {
            if (k + 1 < text.size() && text[k + 1] == '%') {
                out.push_back('%');
                ++k;
                continue;
            }
            if (k + 2 < text.size()) {
                int hi = HexDigitValue(text[k + 1]);
                int lo = HexDigitValue(text[k + 2]);
                if (hi >= 0 && lo >= 0 && hi * 16 + lo >= 16) {
                    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
                    k += 2;
                    continue;
                }
            }
            out.push_back('%');
        } else if (IsPrintable(c) || c >= 127) {
            out.push_back(c);
        } else {
            out.push_back(' ');
        }
    }
    return out;
}

}  // namespace klr
