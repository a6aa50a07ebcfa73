// Texts that fit their cells: line breaking, columns from the texts shown, spare width, wrapped
// rows, and joined spans laid out as one.
#include <gtest/gtest.h>

#include "sheets/canvas.h"
#include "sheets/cell_paint.h"
#include "sheets/text_wrap.h"
#include "tests/sheets/sheet_fixture.h"

namespace klr {
namespace {

using test::SheetFixture;

// Font -12 on the fixed metrics: every byte 6 pixels wide, lines 12 high.
cmcFont Font12() {
    cmcFont f;
    f.height = -12;
    return f;
}

TEST(WrapText, BreaksAtBlanksThenBetweenCharacters) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 42, {"one two", "three"}},
        {"one two three", 200, {"one two three"}},
        {"abcdefghij", 24, {"abcd", "efgh", "ij"}},
        {"a\nb c", 100, {"a", "b c"}},
        {"ab  cd", 18, {"ab", "cd"}},  // blanks at a break are dropped
        {"ab", 0, {"a", "b"}},         // no room at all: one character a line, nothing lost
        {"\xC3\xA9\xC3\xA9", 12, {"\xC3\xA9", "\xC3\xA9"}},  // never inside a UTF-8 sequence
        {"", 10, {""}},
    };
    FixedTextMetrics m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WrapText(m, Font12(), c.text, c.width), c.lines);
    }
}

// Every cell with an id shows the same value.
class ValueHandler : public CellHandler {
public:
    std::string value = "123456";
    HandleResult Handle(cmcCellCapsule& r, bool) override {
        r.outText = value;
        return HandleResult::None;
    }
};

// Column 0 a label, 1 a value with a two-character template, 2 a note that sizes nothing.
class FitTexts : public testing::Test {
protected:
    FitTexts()
        : f_("", "{WH(Font=,,,-12,,,)}", "label|{S(%CL_Comm_CloneComment1)}00|{!W}a note that is long\n") {
        f_.Sheet().SetHandler(&handler_);
        f_.Shown();
    }
    cuiSheet& S() { return f_.Sheet(); }
    SheetFixture f_;
    ValueHandler handler_;
};

TEST_F(FitTexts, ColumnsTakeTheTextsShownAndNotesWrapWithoutRoom) {
    EXPECT_EQ(S().ColWidths()[1], 2 * 6 + 8);  // the template alone
    S().FitTexts(0, false);
    EXPECT_EQ(S().ColWidths()[0], 5 * 6 + 8);
    EXPECT_EQ(S().ColWidths()[1], 6 * 6 + 8);  // the value shown
    EXPECT_EQ(S().ColWidths()[2], 1);          // no width given: the note wraps, one character a line
    EXPECT_EQ(S().RowHeights()[0], 15 * 12 + 2);

    // A shorter value later: the column follows it back down to the template's width.
    handler_.value = "1";
    S().FitTexts(0, false);
    EXPECT_EQ(S().ColWidths()[1], 2 * 6 + 8);
}

TEST_F(FitTexts, SpareWidthGoesToTheNoteThenToTheLastColumn) {
    const int fixed = (5 * 6 + 8) + (6 * 6 + 8);
    const int note = 19 * 6 + 8;
    S().FitTexts(1000, false);
    EXPECT_EQ(S().ColWidths()[2], note);
    EXPECT_EQ(S().RowHeights()[0], 12 + 2);
    S().FitTexts(1000, true);
    EXPECT_EQ(S().TotalWidth(), 1000);
    EXPECT_EQ(S().ColWidths()[2], 1000 - fixed);

    // Room for "a note that" but not the rest: two lines, and the row grows to show both.
    S().FitTexts(fixed + 11 * 6 + 8, false);
    EXPECT_EQ(S().ColWidths()[2], 11 * 6 + 8);
    EXPECT_EQ(S().RowHeights()[0], 2 * 12 + 2);
}

TEST(CellPaint, AJoinedSpanWrapsOverItsWholeWidthAndEveryPartDrawsTheSameLines) {
    SheetFixture f("", "{WH(Font=,,,-12,,,)}", "xx|yy\n{!W}a long text here|{+}\n");
    cuiSheet& s = f.Shown();
    s.FitTexts(0, false);
    const int w = s.ColWidths()[0];
    ASSERT_EQ(s.SpanWidth(0, 1), 2 * w);
    ASSERT_EQ(s.RowHeights()[1], 4 * 12 + 2);  // "a", "long", "text", "here" in 2 x 20 - 8
    FixedTextMetrics m;
    NullCanvas canvas;
    const int top = s.RowHeights()[0];
    const int bottom = top + s.RowHeights()[1];
    const CellPaintPlan source = PlanCellPaint(s, 0, 1, {0, top, w, bottom}, {}, m, canvas);
    const CellPaintPlan joined = PlanCellPaint(s, 1, 1, {w, top, 2 * w, bottom}, {}, m, canvas);
    EXPECT_EQ(source.textRect, (Rect{0, top, 2 * w, bottom}));
    EXPECT_EQ(joined.textRect, source.textRect);
    ASSERT_EQ(source.lines.size(), 4u);
    for (size_t i = 0; i < source.lines.size(); ++i) {
        EXPECT_EQ(joined.lines[i].x, source.lines[i].x);
        EXPECT_EQ(joined.lines[i].text, source.lines[i].text);
        EXPECT_LE(source.lines[i].x + m.LineWidth(Font12(), source.lines[i].text), 2 * w - 4);
        EXPECT_LE(source.lines[i].y + 12, bottom);
    }
}

}  // namespace
}  // namespace klr
