// Big-endian numbers and bit fields of the clone image, as the cell maps address them.
#pragma once

#include <cstdint>

#include "image/eeprom.h"

namespace klr {

inline int GetB16(const cmcEeprom& m, int a) { return (m.GetByte(a) << 8) | m.GetByte(a + 1); }

inline void SetB16(cmcEeprom& m, int a, int v) {
    m.SetByte(a, static_cast<std::uint8_t>(v >> 8));
    m.SetByte(a + 1, static_cast<std::uint8_t>(v));
}

inline std::uint32_t GetB32(const cmcEeprom& m, int a) {
    return (static_cast<std::uint32_t>(m.GetByte(a)) << 24) |
           (static_cast<std::uint32_t>(m.GetByte(a + 1)) << 16) |
           (static_cast<std::uint32_t>(m.GetByte(a + 2)) << 8) | m.GetByte(a + 3);
}

inline void SetB32(cmcEeprom& m, int a, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) m.SetByte(a + k, static_cast<std::uint8_t>(v >> (24 - 8 * k)));
}

// `width` bits of byte a starting at bit `shift` (bit 0 = least significant).
inline int GetBits(const cmcEeprom& m, int a, int shift, int width) {
    return (m.GetByte(a) >> shift) & ((1 << width) - 1);
}

inline void SetBits(cmcEeprom& m, int a, int shift, int width, int v) {
    int mask = ((1 << width) - 1) << shift;
    m.SetByte(a, static_cast<std::uint8_t>((m.GetByte(a) & ~mask) | ((v << shift) & mask)));
}

// Copies n bytes at a from one image into the other (template resets).
inline void CopyBytes(cmcEeprom& to, const cmcEeprom& from, int a, int n) {
    for (int k = 0; k < n; ++k) to.SetByte(a + k, from.GetByte(a + k));
}

// Nibble i of a packed digit field: high nibble of byte i/2 first.
inline int GetNibble(const std::uint8_t* field, int i) {
    return (i % 2 == 0) ? field[i / 2] >> 4 : field[i / 2] & 0x0F;
}

inline void SetNibble(std::uint8_t* field, int i, int v) {
    std::uint8_t& b = field[i / 2];
    b = (i % 2 == 0) ? static_cast<std::uint8_t>((b & 0x0F) | ((v & 0x0F) << 4))
                     : static_cast<std::uint8_t>((b & 0xF0) | (v & 0x0F));
}

}  // namespace klr
