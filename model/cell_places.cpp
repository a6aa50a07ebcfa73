// Reading and writing places, and the codecs run on them.
#include "model/cell_places.h"

#include "model/choice_codec.h"
#include "model/image_fields.h"

namespace klr {

// SignedByte sign-extends, so byte 0xFF reads as -1 where Byte reads it as 255; a form outside the
// switch reads as 0.
std::int64_t ReadPlace(const cmcEeprom& m, const Place& p) {
    switch (p.form) {
    case Place::Byte: return m.GetByte(p.address);
    case Place::Bits: return GetBits(m, p.address, p.shift, p.width);
    case Place::Word: return GetB16(m, p.address);
    case Place::Long: return GetB32(m, p.address);
    case Place::SignedByte: return static_cast<std::int8_t>(m.GetByte(p.address));
    }
    return 0;
}

void WritePlace(cmcEeprom& m, const Place& p, std::int64_t v) {
    switch (p.form) {
    case Place::Byte:
    // Both byte forms keep only the low 8 bits, so -1 is stored as 0xFF, and SignedByte reads that
    // back as -1.
    case Place::SignedByte: m.SetByte(p.address, static_cast<std::uint8_t>(v)); break;
    case Place::Bits: SetBits(m, p.address, p.shift, p.width, static_cast<int>(v)); break;
    case Place::Word: SetB16(m, p.address, static_cast<int>(v)); break;
    case Place::Long: SetB32(m, p.address, static_cast<std::uint32_t>(v)); break;
    }
}

// The codec works on a copy, and the image is written only when the codec returns true. A request
// that changes nothing therefore leaves the image untouched. IntegerAt and TimerAt follow the same
// order.
bool ChoiceAt(CellCall& c, const char* list, const Place& p) {
    int v = static_cast<int>(ReadPlace(c.m, p));
    if (!ChoiceCodec(c, list, v)) return false;
    WritePlace(c.m, p, v);
    return true;
}

bool IntegerAt(CellCall& c, const Place& p, const IntegerParams& params) {
    std::int64_t v = ReadPlace(c.m, p);
    if (!IntegerCodec(c, v, params)) return false;
    WritePlace(c.m, p, v);
    return true;
}

bool TimerAt(CellCall& c, const Place& p, const TimerParams& params) {
    std::int64_t v = ReadPlace(c.m, p);
    if (!TimerCodec(c, v, params)) return false;
    WritePlace(c.m, p, v);
    return true;
}

}  // namespace klr
