// Text codecs: plain printable text, radio display texts with user characters, and the glyphs
// of the user characters themselves.
#pragma once

#include "model/cell_call.h"

namespace klr {

bool TextCodec(CellCall& c, int address, int width);
bool CharTextCodec(CellCall& c, int address, int width, int userCharTable, bool terminated);

constexpr int kGlyphBytes = 22;
bool CharPatternCodec(CellCall& c, int glyphAddress);

}  // namespace klr
