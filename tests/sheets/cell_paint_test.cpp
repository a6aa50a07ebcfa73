// Planning cell drawing: joins, highlight and colours, text layout, bottom lines and markers.
#include "sheets/cell_paint.h"

#include <gtest/gtest.h>

#include "sheets/canvas.h"
#include "tests/sheets/sheet_fixture.h"

namespace klr {
namespace {

using test::SheetFixture;

// Gives each cell the text "12" with a warning, at the marker position chosen by the test. It sets
// olive on the canvas, and the plan must then report olive as its text colour.
class WarnHandler : public CellHandler {
public:
    MarkerPos pos = MarkerPos::Default;
    HandleResult Handle(cmcCellCapsule& r, bool) override {
        r.outText = "12";
        r.warning = true;
        r.markerPos = pos;
        r.canvas->SetFontColour(kClOlive);
        return HandleResult::None;
    }
};

// Font -12: characters 6 wide, lines 12 high.
const char* kBasic = "{(Font=,,,-12,,,)}";

// The cell is 100 by 40 and "ab" is 12 by 12. "<~" puts it at x 4, y 1. Centred gives (100+1-12)/2
// = 44 and (40+1-12)/2 = 14. Right and bottom give 100-12-4+1 = 85 and 40-12-1 = 27. Two lines at
// the bottom end at 27, so the first starts at 15.
TEST(CellPaint, TextLayoutFollowsAlignment) {
    struct Case {
        const char* spec;
        std::vector<PaintLine> lines;
    } cases[] = {
        {"{<~}ab", {{4, 1, "ab"}}},
        {"{^-}ab", {{0 + (100 + 1 - 12) / 2, (40 + 1 - 12) / 2, "ab"}}},
        {"{>_}ab", {{100 - 12 - 4 + 1, 40 - 12 - 1, "ab"}}},
        {"{<_}a\\nbcd", {{4, 40 - 24 - 1, "a"}, {4, 40 - 12 - 1, "bcd"}}},
    };
    FixedTextMetrics metrics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        SheetFixture f("", kBasic, std::string(c.spec) + "\n");
        cuiSheet& s = f.Shown();
        NullCanvas canvas;
        CellPaintPlan plan = PlanCellPaint(s, 0, 0, {0, 0, 100, 40}, {}, metrics, canvas);
        ASSERT_EQ(plan.lines.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(plan.lines[i].x, c.lines[i].x);
            EXPECT_EQ(plan.lines[i].y, c.lines[i].y);
            EXPECT_EQ(plan.lines[i].text, c.lines[i].text);
        }
    }
}

// Column 2 is joined to the cells on its left. Painting it draws column 0's text with textRect
// starting at 0, but fills only the painted column.
TEST(CellPaint, JoinedCellsDrawTheirLeftCellAcrossBothColumns) {
    SheetFixture f("", kBasic, "{W}left text|{+}|{+T}\n");
    cuiSheet& s = f.Shown();
    FixedTextMetrics metrics;
    NullCanvas canvas;
    const int w0 = s.ColWidths()[0];
    const int w1 = s.ColWidths()[1];
    CellPaintPlan plan = PlanCellPaint(s, 2, 0, {w0 + w1, 0, w0 + w1 + 10, 20}, {}, metrics, canvas);
    EXPECT_EQ(plan.sourceCol, 0);
    EXPECT_EQ(plan.textRect.left, 0);
    EXPECT_EQ(plan.fillRect.left, w0 + w1);
    EXPECT_EQ(plan.lines[0].text, "left text");
    // Planning column 1 asks for the joined tail to its right to be repainted as well.
    CellPaintPlan before = PlanCellPaint(s, 1, 0, {w0, 0, w0 + w1, 20}, {}, metrics, canvas);
    EXPECT_TRUE(before.repaintRightTail);
}

TEST(CellPaint, HighlightAndBackgrounds) {
    SheetFixture f("", std::string(kBasic) + "{(Color=clYellow)}", "{S}a|{T}t|{B}x|{B(Color=clWindow)}y\n");
    cuiSheet& s = f.Shown();
    FixedTextMetrics metrics;
    NullCanvas canvas;
    Rect r{0, 0, 20, 20};
    PaintContext focused;
    focused.focused = true;
    // The current cell in a focused sheet gets the highlight background and highlight text colour.
    CellPaintPlan current = PlanCellPaint(s, 0, 0, r, focused, metrics, canvas);
    EXPECT_TRUE(current.highlighted);
    EXPECT_EQ(current.background, kClHighlight);
    EXPECT_EQ(current.textColour, kClHighlightText);
    // The tail cell is highlighted too, but without focus it gets the button face colour.
    CellPaintPlan tail = PlanCellPaint(s, 1, 0, r, {}, metrics, canvas);
    EXPECT_TRUE(tail.highlighted);
    EXPECT_EQ(tail.background, kClBtnFace);  // no focus
    PaintContext editing = focused;
    editing.editorOpen = true;
    // While the editor is open the current cell loses its highlight and shows the yellow it
    // inherits.
    EXPECT_EQ(PlanCellPaint(s, 0, 0, r, editing, metrics, canvas).background, 0x00FFFFu);

    // A bottom-line cell draws its line in white on the inherited yellow. With its own window
    // colour, column 3 draws the line in 0x808080.
    CellPaintPlan line = PlanCellPaint(s, 2, 0, r, {}, metrics, canvas);
    EXPECT_FALSE(line.highlighted);
    EXPECT_EQ(line.background, 0x00FFFFu);
    EXPECT_EQ(line.bottomLineColour, kClWhite);
    EXPECT_EQ(PlanCellPaint(s, 3, 0, r, {}, metrics, canvas).bottomLineColour, 0x808080u);

    // On paper: yellow prints grey with white text, window colour white with black text.
    PaintContext paper;
    // When printing, distances scale by 5, so the 4-pixel left margin becomes 20.
    paper.printing = true;
    paper.scale = 5;
    CellPaintPlan yellow = PlanCellPaint(s, 0, 0, r, paper, metrics, canvas);
    EXPECT_FALSE(yellow.highlighted);
    EXPECT_EQ(yellow.background, 0x606060u);
    EXPECT_EQ(yellow.textColour, kClWhite);
    CellPaintPlan window = PlanCellPaint(s, 3, 0, r, paper, metrics, canvas);
    EXPECT_EQ(window.background, kClWhite);
    EXPECT_EQ(window.textColour, kClBlack);
    EXPECT_EQ(window.bottomLineColour, kClBlack);
    EXPECT_EQ(window.lines[0].x, 4 * 5);
}

TEST(CellPaint, WarningMarkers) {
    SheetFixture f("", kBasic, "{>(%CL_Person_OwnPrefix)}r|{<(%CL_Person_OwnPrefix)}l\n");
    cuiSheet& s = f.Shown();
    WarnHandler handler;
    s.SetHandler(&handler);
    FixedTextMetrics metrics;
    NullCanvas canvas;
    PaintContext screen;
    screen.hasImages = true;
    screen.markerImageWidth = 10;
    const Rect r{100, 0, 200, 30};
    struct Case {
        int col;
        MarkerPos pos;
        int x;
    } cases[] = {
        {0, MarkerPos::Default, 100},           // right-aligned: left edge
        {1, MarkerPos::Default, 100 + 4 + 12},  // after the text "12"
        {1, MarkerPos::Right, 200 - 28 - 1},
        {1, MarkerPos::Left, 100},
        {0, MarkerPos::AfterText, 200 - 28 - 1},  // never beyond the right-edge position
    };
    // On screen the mark is as high as the row less 2 pixels (never below the image's width),
    // so it stays readable whatever the scale.
    for (const Case& c : cases) {
        // col*10 plus the position's value gives every case its own label.
        SCOPED_TRACE(c.col * 10 + static_cast<int>(c.pos));
        handler.pos = c.pos;
        CellPaintPlan plan = PlanCellPaint(s, c.col, 0, r, screen, metrics, canvas);
        ASSERT_TRUE(plan.marker);
        // The mark is 28 square, the row height 30 less 2, and ends 1 pixel above the bottom. The
        // right edge gives 200-28-1 = 171. After the text gives 100+4+12 = 116. AfterText on the
        // right-aligned column is held at 171.
        EXPECT_EQ(plan.markerRect, (Rect{c.x, 30 - 1 - 28, c.x + 28, 30 - 1}));
        EXPECT_EQ(plan.textColour, kClOlive);
        EXPECT_EQ(plan.lines[0].text, "12");
    }
    // On paper: half the cell height, d/8 above the bottom, text colour kept black.
    PaintContext paper = screen;
    paper.printing = true;
    handler.pos = MarkerPos::Left;
    // On paper the 32-high cell gets a mark of 16, half its height, that ends 2 pixels above the
    // bottom, at 30.
    CellPaintPlan plan = PlanCellPaint(s, 1, 0, {0, 0, 100, 32}, paper, metrics, canvas);
    EXPECT_EQ(plan.markerRect, (Rect{0, 32 - 2 - 16, 16, 32 - 2}));
    EXPECT_EQ(plan.textColour, kClBlack);
    // No image list: no marker.
    EXPECT_FALSE(PlanCellPaint(s, 1, 0, r, {}, metrics, canvas).marker);
}

}  // namespace
}  // namespace klr
