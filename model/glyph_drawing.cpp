// Dot-matrix glyph drawing, scaled to the cell height.
#include "model/glyph_drawing.h"

#include <algorithm>

namespace klr {

namespace {

constexpr Colour kGlyphOlive = 0x008080;
constexpr Colour kFrameGrey = 0x808080;

void Dot(Canvas& canvas, int x0, int y0, int x1, int y1, Colour colour) {
    // Each dot is at least one pixel wide and high, even when a scaled dot rounds to zero.
    canvas.FillRect(Rect{x0, y0, std::max(x1, x0 + 1), std::max(y1, y0 + 1)}, colour);
}

}  // namespace

void DrawGlyphs(Canvas& canvas, const Rect& rect, bool centred, const std::uint8_t* codes, int width,
                const std::uint8_t* userGlyphs, bool framed) {
    int height = rect.Height();
    // r is the glyph height in pixels, the cell height less 3.
    int r = height - 3;
    if (r <= 0) return;
    // From 19 pixels up, r is cut to a multiple of 19 so every row gets the same height. Example:
    // height 41 gives r 38, 2 pixels per row.
    if (r >= 19) r -= r % 19;
    // Below 19 pixels, rows are squeezed and the width is stretched by 1.5 to stay readable.
    // Height 15 gives r 12 and b = int(1.5 * 12 * 8 / 19) = 7.
    double f = r < 19 ? 1.5 : 1.0;
    int b = static_cast<int>(f * r * 8 / 19);
    // Widths of 8 or more are cut to a multiple of 8, so each of the 8 dots is equally wide: r 38
    // gives b 16, 2 pixels per dot.
    if (b >= 8) b -= b % 8;
    if (b <= 0) return;
    // The centred start offsets by one glyph width b; the left-aligned start leaves half a glyph
    // as margin.
    int x = centred ? rect.left + (rect.Width() - 1 - b) / 2 : rect.left + b / 2;
    int y0 = rect.top + (height - r - 1) / 2;
    Colour font = canvas.FontColour();
    for (int k = 0; codes[k] != 0; ++k) {
        int code = codes[k];
        Colour colour = k >= width ? kGlyphOlive : font;
        for (int j = 1; j <= 19; ++j) {
            std::uint8_t bits = 0;
            if (code >= 16 && code < 32) {
                // User glyph rows sit in bytes 1-19 of each 22-byte record. Row j is 1-based here,
                // so the built-in font gets j - 1.
                bits = userGlyphs[(code - 16) * 22 + j];
            } else if (code >= 32) {
                bits = BuiltInGlyphRow(code, j - 1);
            }
            if (!bits) continue;
            // Integer division spreads the r pixels over 19 rows, so rows differ by at most one
            // pixel.
            int ya = y0 + (j - 1) * r / 19;
            int yb = y0 + j * r / 19;
            for (int dot = 0; dot < 8; ++dot) {
                // Bit 7 is the leftmost dot.
                if (bits & (0x80 >> dot)) {
                    Dot(canvas, x + b * dot / 8, ya, x + b * (dot + 1) / 8, yb, colour);
                }
            }
        }
        if (framed) {
            // The frame lies one pixel outside the glyph box and is drawn as four one-pixel lines.
            Rect frame{x - 1, y0 - 1, x + b + 1, y0 + r + 1};
            canvas.FillRect(Rect{frame.left, frame.top, frame.right, frame.top + 1}, kFrameGrey);
            canvas.FillRect(Rect{frame.left, frame.bottom - 1, frame.right, frame.bottom}, kFrameGrey);
            canvas.FillRect(Rect{frame.left, frame.top, frame.left + 1, frame.bottom}, kFrameGrey);
            canvas.FillRect(Rect{frame.right - 1, frame.top, frame.right, frame.bottom}, kFrameGrey);
        }
        // Each glyph advances by its width plus a gap of b/8 + 1: b 16 gives 19 pixels.
        x += b + b / 8 + 1;
    }
}

}  // namespace klr
