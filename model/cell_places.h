// Values of the image as the cell maps address them (a byte, a bit field, a big-endian word or
// long, a signed byte), with the codecs run on them.
#pragma once

#include <cstdint>

#include "model/cell_call.h"
#include "model/integer_codecs.h"

namespace klr {

struct Place {
    enum Form : std::uint8_t { Byte, Bits, Word, Long, SignedByte } form;
    int address;
    int shift = 0;
    int width = 8;
};

constexpr Place AtByte(int a) { return {Place::Byte, a}; }
constexpr Place AtBits(int a, int shift, int width) { return {Place::Bits, a, shift, width}; }
constexpr Place AtWord(int a) { return {Place::Word, a}; }
constexpr Place AtLong(int a) { return {Place::Long, a}; }
constexpr Place AtSignedByte(int a) { return {Place::SignedByte, a}; }

std::int64_t ReadPlace(const cmcEeprom& m, const Place& p);
void WritePlace(cmcEeprom& m, const Place& p, std::int64_t v);

// The codecs on a place; each writes the value back when it changed.
bool ChoiceAt(CellCall& c, const char* list, const Place& p);
bool IntegerAt(CellCall& c, const Place& p, const IntegerParams& params);
bool TimerAt(CellCall& c, const Place& p, const TimerParams& params);

// The convenience forms of the maps.
inline IntegerParams Range(std::int64_t min, std::int64_t max, bool clamp = false) {
    IntegerParams p;
    p.min = min;
    p.max = max;
    p.clamp = clamp;
    return p;
}
// T8: a one-byte timer with its divisor and zero-is-off flag.
inline TimerParams T8(int divisor, bool zeroIsOff) {
    TimerParams p;
    p.divisor = divisor;
    p.zeroIsOff = zeroIsOff;
    return p;
}

}  // namespace klr
