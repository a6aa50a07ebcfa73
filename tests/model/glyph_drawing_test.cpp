// Glyph drawing: dot sizes scaled to the cell, olive past the field width, the grey frame.
#include "model/glyph_drawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace klr {
namespace {

class RecordingCanvas : public Canvas {
public:
    Colour FontColour() const override { return 0x000000; }
    void SetFontColour(Colour) override {}
    void FillRect(const Rect& r, Colour c) override { fills.push_back({r, c}); }
    void DrawText(int, int, std::string_view) override {}
    struct Fill {
        Rect rect;
        Colour colour;
    };
    std::vector<Fill> fills;
};

TEST(GlyphDrawing, UserCharacterAtFullScale) {
    // One user glyph: a single dot, row 1 leftmost, in a 41-pixel-high cell (r = 38, b = 16).
    std::uint8_t glyphs[22 * 16] = {};
    glyphs[1] = 0x80;
    const std::uint8_t codes[] = {16, 0};
    RecordingCanvas canvas;
    DrawGlyphs(canvas, Rect{0, 0, 100, 41}, false, codes, 12, glyphs, true);
    ASSERT_EQ(canvas.fills.size(), 5u);  // one dot, four frame edges
    const Rect& dot = canvas.fills[0].rect;
    EXPECT_EQ(dot.left, 8);    // left + b / 2
    EXPECT_EQ(dot.top, 1);     // (41 - 38 - 1) / 2
    EXPECT_EQ(dot.right, 10);  // two pixels: b / 8
    EXPECT_EQ(dot.bottom, 3);  // two rows: r / 19
    EXPECT_EQ(canvas.fills[1].colour, 0x808080u);
    EXPECT_EQ(canvas.fills[1].rect.left, 7);
}

TEST(GlyphDrawing, CodesBeyondTheWidthAreOlive) {
    const std::uint8_t codes[] = {'A', 'A', 0};
    RecordingCanvas canvas;
    DrawGlyphs(canvas, Rect{0, 0, 200, 22}, false, codes, 1, nullptr, false);
    ASSERT_FALSE(canvas.fills.empty());
    EXPECT_EQ(canvas.fills.front().colour, 0x000000u);
    EXPECT_EQ(canvas.fills.back().colour, 0x008080u);
    // Small cells: r = 19 and b = 8 gives one pixel per dot; the second glyph starts 10 further.
    EXPECT_GE(canvas.fills.back().rect.left, 4 + 10);
}

}  // namespace
}  // namespace klr
