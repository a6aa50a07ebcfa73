// DecodeDialled in both numbering schemes.
#include "model/dialled_number.h"

#include <string>

#include "model/image_fields.h"
#include "model/unit_number.h"

namespace klr {

// Up to 32 nibbles are read. 0 to 9 are digits, and with starHash 10 and 11 are '*' and '#'. The
// first other nibble ends the number. The caller's buffer is changed: every nibble after the
// digits becomes 15. A star or hash gives a result with valid left false; no digits give a valid
// result with the default prefix and ident.
DialledAddress DecodeDialled(std::uint8_t* digits, bool starHash, int scheme, const cmcEeprom& image) {
    std::string text;
    bool starOrHash = false;
    int i = 0;
    for (; i < 32; ++i) {
        int d = GetNibble(digits, i);
        if (d <= 9) {
            text.push_back(static_cast<char>('0' + d));
        } else if (starHash && (d == 10 || d == 11)) {
            text.push_back(d == 10 ? '*' : '#');
            starOrHash = true;
        } else {
            break;
        }
    }
    for (; i < 32; ++i) SetNibble(digits, i, 15);

    DialledAddress out;
    if (starOrHash) return out;
    if (text.empty()) {
        out.valid = true;
        return out;
    }
    UnitNumber number(scheme, kKindGroup, image);
    bool ok = false;
    // In CPS, the parsed number must pass both the prefix and the number checks.
    if (scheme == kSchemeCps) {
        ok = number.ParseDialled(text, kKindGroup) && number.PrefixOk() && number.NumberOk();
    } else {
        std::string rest = text;
        // An MPT number of 9 or 10 digits starts with a 3-digit prefix. Example: "2001234567"
        // gives prefix 200, then "1234567" gives fleet 1234 and ident 567 with threeDigit set.
        // Without the 4-digit fleet part, the fleet comes from grpBase.
        if (rest.size() == 9 || rest.size() == 10) {
            number.SetShownPrefix(std::stoi(rest.substr(0, 3)));
            rest = rest.substr(3);
        }
        int fleetNumber;
        if (rest.size() == 6 || rest.size() == 7) {
            fleetNumber = std::stoi(rest.substr(0, 4));
            rest = rest.substr(4);
            number.threeDigit = rest.size() == 3;
            number.grpMax = 8100;
        } else {
            fleetNumber = 2000 + number.grpBase / 2;
        }
        // The ident's digit count must match threeDigit; otherwise ok stays false and the result
        // is invalid.
        if ((rest.size() == 2 || rest.size() == 3) && (rest.size() == 3) == number.threeDigit) {
            number.SetDialled(fleetNumber, std::stoi(rest));
            ok = number.PrefixOk() && number.NumberOk();
        }
    }
    if (ok) {
        out.valid = true;
        out.prefix = number.prefix;
        out.ident = number.ident;
    }
    return out;
}

}  // namespace klr
