// DecodeDialled: the address behind the dialled digits of a call-list entry.
#pragma once

#include <cstdint>

#include "image/eeprom.h"

namespace klr {

struct DialledAddress {
    int prefix = 0;
    int ident = 0;
    bool valid = false;
};

// `digits` is a field of 32 packed nibbles (16 bytes). The nibble that ends the digits and every
// later one are set to the filler 15 in the field. 10 and 11 count as digits (star and hash)
// only with `starHash`; a number holding them has no address.
DialledAddress DecodeDialled(std::uint8_t* digits, bool starHash, int scheme, const cmcEeprom& image);

}  // namespace klr
