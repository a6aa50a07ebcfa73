// The character editor's tools: pen with both buttons, rectangle drawing and erasing, the
// shift tool wrapping at the edges, presses outside the dots, clear and the answer text.
#include "sheets/char_picture.h"

#include <gtest/gtest.h>

namespace klr {
namespace {

constexpr int kZoom = 12;
// Centre of dot (x, y) in area pixels.
int Px(int x) { return x * (kZoom + 1) + 2 + kZoom / 2; }

std::vector<std::uint8_t> Column(int w, int h, int col) {
    std::vector<std::uint8_t> dots(static_cast<size_t>(w * h), 0);
    for (int y = 0; y < h; ++y) dots[static_cast<size_t>(y * w + col)] = 1;
    return dots;
}

TEST(CharPicture, LayoutOfTheDotArea) {
    cmcCharPicture p(8, 19, kZoom, {});
    EXPECT_EQ(p.DotLeft(0), 2);
    EXPECT_EQ(p.DotLeft(1), 15);
    EXPECT_EQ(p.AreaWidth(), 8 * 13 + 2);
    EXPECT_EQ(p.AreaHeight(), 19 * 13 + 2);
    int x = 0;
    int y = 0;
    EXPECT_FALSE(p.DotAt(1, 5, x, y));
    EXPECT_TRUE(p.DotAt(Px(7), Px(18), x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 18);
    EXPECT_FALSE(p.DotAt(p.AreaWidth(), Px(0), x, y));
}

TEST(CharPicture, ShiftOneDotRightWrapsTheRightmostColumnToTheLeftEdge) {
    cmcCharPicture p(8, 19, kZoom, Column(8, 19, 7));
    p.SetTool(cmcCharPicture::Tool::Shift);
    p.Press(true, Px(3), Px(4), true, false);
    p.Move(Px(4), Px(4), true, false);
    EXPECT_EQ(p.DisplayMode(), cmcCharPicture::Mode::OverlayOnly);
    EXPECT_TRUE(p.Dot(0, 0));
    EXPECT_FALSE(p.Dot(7, 0));
    p.Release(false, false);
    EXPECT_EQ(p.DisplayMode(), cmcCharPicture::Mode::Or);
    for (int y = 0; y < 19; ++y) {
        EXPECT_TRUE(p.BaseDot(0, y)) << y;
        EXPECT_FALSE(p.BaseDot(7, y)) << y;
    }
    // Up by one row with the right button: row 0 goes to the bottom.
    std::vector<std::uint8_t> top(8 * 19, 0);
    top[3] = 1;
    cmcCharPicture q(8, 19, kZoom, top);
    q.SetTool(cmcCharPicture::Tool::Shift);
    q.Press(false, Px(2), Px(5), false, true);
    q.Move(Px(2), Px(4), false, true);
    q.Release(false, false);
    EXPECT_TRUE(q.BaseDot(3, 18));
    EXPECT_FALSE(q.BaseDot(3, 0));
}

TEST(CharPicture, RectangleDrawsWithLeftAndClearsWithRight) {
    std::vector<std::uint8_t> all(8 * 19, 1);
    cmcCharPicture p(8, 19, kZoom, all);
    p.SetTool(cmcCharPicture::Tool::Rectangle);
    p.Press(false, Px(1), Px(1), false, true);
    p.Move(Px(3), Px(2), false, true);
    EXPECT_EQ(p.DisplayMode(), cmcCharPicture::Mode::AndNot);
    EXPECT_FALSE(p.Dot(2, 2));
    EXPECT_TRUE(p.BaseDot(2, 2));  // not committed before the release
    p.Release(false, false);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(p.BaseDot(x, y), !(x >= 1 && x <= 3 && y >= 1 && y <= 2)) << x << "," << y;

    // Left button, dragged beyond the area: clamped to the last dot.
    cmcCharPicture q(8, 19, kZoom, {});
    q.SetTool(cmcCharPicture::Tool::Rectangle);
    q.Press(true, Px(6), Px(17), true, false);
    q.Move(5000, 5000, true, false);
    q.Release(false, false);
    EXPECT_TRUE(q.BaseDot(7, 18));
    EXPECT_TRUE(q.BaseDot(6, 17));
    EXPECT_FALSE(q.BaseDot(5, 18));
}

TEST(CharPicture, PenSetsWithLeftClearsWithRightAndLeftWinsWithBoth) {
    cmcCharPicture p(8, 19, kZoom, {});
    p.Press(true, Px(2), Px(2), true, false);
    p.Move(Px(3), Px(2), true, false);
    p.Release(false, false);
    EXPECT_TRUE(p.BaseDot(2, 2));
    EXPECT_TRUE(p.BaseDot(3, 2));
    p.Press(false, Px(2), Px(2), false, true);
    p.Release(false, false);
    EXPECT_FALSE(p.BaseDot(2, 2));
    // Right held, then left pressed as well: the left button sets.
    p.Press(false, Px(5), Px(5), false, true);
    p.Press(true, Px(5), Px(5), true, true);
    EXPECT_TRUE(p.BaseDot(5, 5));
    // A press outside the dots clears both flags and draws nothing.
    p.Press(true, 0, 0, true, false);
    EXPECT_FALSE(p.LeftFlag());
    EXPECT_FALSE(p.RightFlag());
    // Moving with no button held does nothing.
    p.Move(Px(0), Px(0), false, false);
    EXPECT_FALSE(p.BaseDot(0, 0));
}

TEST(CharPicture, AnswerIsOneCharacterPerDotRowByRow) {
    std::vector<std::uint8_t> dots(8 * 19, 0);
    dots[1] = 1;  // (1, 0)
    dots[8] = 1;  // (0, 1)
    cmcCharPicture p(8, 19, kZoom, dots);
    std::string a = p.Answer();
    ASSERT_EQ(a.size(), 152u);
    EXPECT_EQ(a.find_first_not_of("01"), std::string::npos);
    EXPECT_EQ(a.substr(0, 10), "0100000010");
    p.Clear();
    EXPECT_EQ(p.Answer(), std::string(152, '0'));
}

}  // namespace
}  // namespace klr
