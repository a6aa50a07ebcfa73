// The radio's dot-matrix characters (8 dots by 19 rows) drawn into a cell rectangle.
#pragma once

#include <cstdint>

#include "sheets/canvas.h"
#include "sheets/geometry.h"

namespace klr {

// Draws `codes` up to their terminating 0. Codes 16-31 come from `userGlyphs` (16 glyphs of 22
// bytes, rows in bytes 1-19), codes 32-255 from the built-in font, lower codes are blank. Codes
// at or beyond `width` are drawn in olive. With `framed`, a grey frame surrounds each glyph.
void DrawGlyphs(Canvas& canvas, const Rect& rect, bool centred, const std::uint8_t* codes, int width,
                const std::uint8_t* userGlyphs, bool framed);

// Row j (0-18, top first) of a built-in glyph, most significant bit leftmost.
std::uint8_t BuiltInGlyphRow(int code, int row);

}  // namespace klr
