// The image signature: the check and the stamp over one table.
#include "image/signature.h"

#include <algorithm>
#include <cstring>

namespace klr {

// A signature byte outside the image or with the wrong value fails at once; the maker text is
// checked only when asked, and only after its last byte is confirmed inside the image.
bool HasSignature(const cmcEeprom& image, bool checkMakerText) {
    for (const SignatureByte& s : kSignature) {
        if (!image.InRange(s.address) || image.Data()[s.address] != s.value) return false;
    }
    return !checkMakerText ||
           (image.InRange(kMakerTextAddress + kMakerTextLength - 1) &&
            std::memcmp(image.Data() + kMakerTextAddress, kMakerText, kMakerTextLength) == 0);
}

// Nothing here checks the size, so the image must reach every signature address and the end of the
// maker text.
void StampSignature(cmcEeprom& image) {
    for (const SignatureByte& s : kSignature) image.Data()[s.address] = s.value;
    std::copy(kMakerText, kMakerText + kMakerTextLength, image.Data() + kMakerTextAddress);
}

}  // namespace klr
