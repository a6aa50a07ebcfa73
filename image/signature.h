// The bytes that mark an image as the radio's own: a loaded or received image without them is
// refused, and the emulator and the tests stamp them on the images they make.
#pragma once

#include <cstdint>

#include "image/eeprom.h"

namespace klr {

struct SignatureByte {
    std::uint16_t address;
    std::uint8_t value;
};
// The last signature byte, just after the area that conformance clears.
inline constexpr int kSignatureCloseAddress = 0x0DB9;
inline constexpr SignatureByte kSignature[] = {
    {0x0000, 0x23}, {0x0001, 0x36}, {0x0002, 0x01}, {0x0088, 0x05}, {kSignatureCloseAddress, 0x00},
};
// The maker's name, checked only on images that come from the radio.
inline constexpr int kMakerTextAddress = 0x0080;
inline constexpr char kMakerText[] = "Zerk Inc";
inline constexpr int kMakerTextLength = sizeof kMakerText - 1;

// False for an image too short to hold every signature byte.
bool HasSignature(const cmcEeprom& image, bool checkMakerText);
// Writes the signature bytes and the maker's name; the image must be large enough.
void StampSignature(cmcEeprom& image);

}  // namespace klr
