// Building sheets from definitions: rows and loops, counters, cell specifications, styles,
// sizes, the initial selection and the definition faults.
#include <gtest/gtest.h>

#include <vector>

#include "sheets/cell_spec.h"
#include "tests/sheets/sheet_fixture.h"

namespace klr {
namespace {

using test::SheetFixture;

// Returns the captions of one column from the top row down.
std::vector<std::string> Column(cuiSheet& s, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < s.RowCount(); ++r) out.push_back(s.Cell(col, r).Caption());
    return out;
}

// The lines between LoopFrom and LoopTo repeat as often as the count says. A count below 1 runs
// the body once, and a LoopFrom without a number only drops its own line. With count 3 the rows
// are A, then B and C three times, then D.
TEST(SheetBuild, LoopsRepeatTheirBody) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        const char* from;
        V captions;
    } cases[] = {
        {"count 3", ":(LoopFrom 3)", {"A", "B", "C", "B", "C", "B", "C", "D"}},
        {"count 1", ":(LoopFrom 1)", {"A", "B", "C", "D"}},
        {"count 0 counts as 1", ":(LoopFrom 0)", {"A", "B", "C", "D"}},
        {"count -2 counts as 1", ":(LoopFrom -2)", {"A", "B", "C", "D"}},
        {"no count opens no loop", ":(LoopFrom)", {"A", "B", "C", "D"}},
        {"a space alone opens no loop", ":(LoopFrom )", {"A", "B", "C", "D"}},
        {"other groups on the line are ignored", ": x (Junk 4)(LoopFrom 2)", {"A", "B", "C", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case places its LoopFrom line between A and the B, C body, and closes the loop
        // before D.
        SheetFixture f("", "", std::string("A\n") + c.from + "\nB\nC\n:(LoopTo)\nD\n");
        cuiSheet& s = f.Shown();
        EXPECT_EQ(Column(s, 0), c.captions);
    }
    // Loops one after another; a LoopTo without a LoopFrom does nothing.
    SheetFixture f("", "", ":(LoopTo)\nA\n:(LoopFrom 2)\nB\n:(LoopTo)\n:(LoopFrom 3)\nC\n:(LoopTo)\n");
    cuiSheet& s = f.Shown();
    EXPECT_EQ(Column(s, 0), (std::vector<std::string>{"A", "B", "B", "C", "C", "C"}));
    EXPECT_EQ(s.RowLines(), (std::vector<int>{1, 3, 3, 6, 6, 6}));
}

// "@ch0++" increments counter 0 before "\(@ch0)" and the "[@ch0]" index read it. The rows
// therefore number 1, 2, 3, and the counter ends at 3.
TEST(SheetBuild, CountersNumberTheRowsOfALoop) {
    SheetFixture f("", "",
                   ":(LoopFrom 3)\n"
                   "{(@ch0++)}\\(@ch0)|{S(%CT_Conv.CL_PersConv_FreqRx[@ch0])}000.00000\n"
                   ":(LoopTo)\n");
    cuiSheet& s = f.Shown();
    ASSERT_EQ(s.RowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(s.Cell(0, r).Caption(), std::to_string(r + 1));
        EXPECT_EQ(s.Cell(1, r).category, CT_Conv);
        EXPECT_EQ(s.Cell(1, r).id, CL_PersConv_FreqRx);
        EXPECT_EQ(s.Cell(1, r).index, r + 1);
        EXPECT_TRUE(s.Cell(1, r).Selectable());
    }
    EXPECT_EQ(s.Counters()[0], 3);
}

// "\(expr)" evaluates a counter expression, with spaces allowed and the closing bracket optional.
// The shown text keeps at most six characters, so 1234567 shows "123456" and -999999 shows
// "-99999". Blank or empty specs give no caption. "\_" becomes a space, "\N" and "\n" a newline,
// "\\" a backslash and "\q" a plain q. Unescaped outer spaces and attribute groups anywhere are
// dropped.
TEST(SheetBuild, CaptionsAndCounterExpressions) {
    struct Case {
        const char* spec;
        std::optional<std::string> caption;
    } cases[] = {
        {"{(@ch0=5)}\\(@ch0+2)", "7"},
        {"{(@ch0 = 5)}\\( @ch0 + 2 )", "7"},
        {"{(@ch1=1234567)}\\(@ch1)", "123456"},
        {"{(@ch2=-99999)}\\(@ch2+0)", "-99999"},
        {"{(@ch2=-999999)}n\\(@ch2", "n-99999"},
        {"   ", std::nullopt},
        {"", std::nullopt},
        {"  \\_x\\Ny\\nz\\\\\\q  ", " x\ny\nz\\q"},
        {"a{S}b{W}c", "abc"},
        {"trailing\\", "trailing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        cmcCellObj cell;
        CellCounters counters{};
        ParseCellSpec(cell, c.spec, &counters);
        EXPECT_EQ(cell.caption, c.caption);
    }
}

// An escaped bar is caption text, so row 0 has one cell and is padded to the two columns of row 1.
// In "x\\|y" the backslash escapes itself, so the bar splits and gives 2 cells.
TEST(SheetBuild, EscapedBarsStayInTheCell) {
    SheetFixture f("", "", "a\\|b\na|b\n");
    cuiSheet& s = f.Shown();
    EXPECT_EQ(s.ColCount(), 2);
    EXPECT_EQ(s.Cell(0, 0).Caption(), "a|b");
    EXPECT_EQ(s.Cell(1, 0).Caption(), "");
    EXPECT_EQ(s.Cell(0, 1).Caption(), "a");
    EXPECT_EQ(s.Cell(1, 1).Caption(), "b");
    EXPECT_EQ(CountCellSpecs("x\\\\|y"), 2);
}

// Bars inside a multi-byte character never split cells. A legacy lead byte at the very end of the
// line still leaves two cells.
TEST(SheetBuild, MultiByteCharactersNeverSplit) {
    struct Case {
        const char* name;
        const char* line;
        int cells;
    } cases[] = {
        // UTF-8: a continuation byte that would be a legacy lead byte does not hide the bar.
        {"utf-8 before a bar", "\xC3\x84|b", 2},
        {"utf-8 three bytes", "\xE2\x82\xAC|\xE2\x82\xAC", 2},
        // A legacy double-byte character whose second byte is "|".
        {"legacy pair with a bar inside", "\x83\x7C|b", 2},
        {"legacy lead at the end", "a|\x83", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountCellSpecs(c.line), c.cells);
    }
    // A legacy second byte ")" does not close a group; "{" inside a pair opens no attributes.
    cmcCellObj cell;
    // The byte after 0x83 is taken as its pair, so "{" opens no group and the raw bytes stay in
    // the caption. The leading group still applies S.
    ParseCellSpec(cell, "{(Color=clRed)S}\x83{x", nullptr);
    EXPECT_EQ(cell.Caption(), "\x83{x");
    EXPECT_TRUE(cell.Selectable());
}

// Padding cells get none of the basic cell's attributes: no id, no category, no caption, not
// selectable and the window colour. Parsed cells start from the basic cell.
TEST(SheetBuild, ShortRowsEndInBlankCells) {
    SheetFixture f("", "{S(Color=clYellow)(%CT_Conv.CL_PersConv_Nar)}", "a|b|c\nd\n");
    cuiSheet& s = f.Shown();
    EXPECT_EQ(s.ColCount(), 3);
    const cmcCellObj& blank = s.Cell(2, 1);
    EXPECT_FALSE(blank.HasId());
    EXPECT_EQ(blank.category, CT_None);
    EXPECT_FALSE(blank.Selectable());
    EXPECT_EQ(blank.colour, kClWindow);
    EXPECT_FALSE(blank.caption.has_value());
    // Parsed cells inherit the basic cell.
    EXPECT_EQ(s.Cell(0, 1).colour, 0x00FFFFu);
    EXPECT_EQ(s.Cell(0, 1).id, CL_PersConv_Nar);
    EXPECT_TRUE(s.Cell(0, 1).Selectable());
}

// Each case starts from a basic cell with selectable, tail and auto width set. "!" before a letter
// clears that inherited bit, "H", "+" and "B" add layout bits, and the alignment marks write 1 or
// 2 into the low two-bit fields. Flag0 set and then reset ends cleared, and the flag groups
// together leave exactly the hidden and caption-from-text bits. Unknown characters change nothing.
TEST(SheetBuild, AttributeCharactersAndItems) {
    std::string extra = "#CellModel_Pick\nS(Color=clAqua)(PopupMenu=GI_PMenu)\n#CellModel_Loop\n($Loop)\n";
    test::OverlayFixture ovl(extra + "#End_Of_Ovl\n");
    cmcCellObj basic;
    basic.state = kStateSelectable | kStateTail;
    basic.layout = kLayoutAutoWidth;
    struct Case {
        const char* spec;
        std::uint8_t state;
        std::uint8_t layout;
    } cases[] = {
        {"{!S}", kStateTail, kLayoutAutoWidth},
        {"{!T!W}", kStateSelectable, 0},
        {"{!\\S}", kStateSelectable | kStateTail, kLayoutAutoWidth},  // "!" spent on the escape
        {"{H+B}", kStateSelectable | kStateTail,
         kLayoutAutoWidth | kLayoutAutoHeight | kLayoutJoined | kLayoutBottomLine},
        {"{>_}", kStateSelectable | kStateTail, kLayoutAutoWidth | 2 | (2 << 2)},
        {"{^-}", kStateSelectable | kStateTail, kLayoutAutoWidth | 1 | (1 << 2)},
        {"{>!<}", kStateSelectable | kStateTail, kLayoutAutoWidth},  // "!" does nothing to alignment
        {"{(Flag0=1)(Flag1=1)(Flag3=1)(Flag0=0)(Flag4=1)(Flag2=x)}",
         kStateSelectable | kStateTail | kStateHidden | kStateCaptionFromText, kLayoutAutoWidth},
        {"{xyz?}", kStateSelectable | kStateTail, kLayoutAutoWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        cmcCellObj cell;
        cell.parent = &basic;
        ParseCellSpec(cell, c.spec, nullptr);
        EXPECT_EQ(cell.state, c.state);
        EXPECT_EQ(cell.layout, c.layout);
    }
    cmcCellObj cell;
    // $Pick expands CellModel_Pick, giving S, aqua and GI_PMenu. The unknown colour, the bare
    // Color and the bare PopupMenu that follow leave those values in place, while ImageIndex sets
    // 4.
    ParseCellSpec(cell, "{($Pick)(ImageIndex=4)(Color=clNoSuch)(Color)(PopupMenu)}x", nullptr);
    EXPECT_TRUE(cell.Selectable());
    EXPECT_EQ(cell.colour, 0xFFFF00u);
    EXPECT_EQ(cell.popupMenu, "GI_PMenu");
    EXPECT_EQ(cell.imageIndex, 4);
    EXPECT_EQ(cell.Caption(), "x");
}

// A category comes before ".", an id follows, "[n]" gives the index with spaces allowed, and ":"
// starts a parameter that keeps backslash escapes. Once the parameter starts, "[1]" is part of it
// and no longer an index.
TEST(SheetBuild, IdentityForms) {
    struct Case {
        const char* spec;
        std::uint32_t category;
        std::int32_t id;
        std::int32_t index;
        std::optional<std::string> parameter;
    } cases[] = {
        {"{(%[3])}", CT_None, CL_None, 3, std::nullopt},
        {"{(%CT_Conv.)}", CT_Conv, CL_None, 0, std::nullopt},
        {"{(%CL_Person_OwnPrefix)}", CT_None, CL_Person_OwnPrefix, 0, std::nullopt},
        {"{(%CT_Aad.CL_Aad_Value[ 7 ]:p)}", CT_Aad, CL_Aad_Value, 7, "p"},
        {"{(%CallSheet:GI_Sheet\\.One\\\\x)}", CT_None, CallSheet, 0, "GI_Sheet.One\\x"},
        {"{(%Flex0[2]:Two \\(2\\))}", CT_None, Flex0, 2, "Two (2)"},
        {"{(%Flex0:a[1])}", CT_None, Flex0, 0, "a[1]"},
        {"{(%)}", CT_None, CL_None, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        cmcCellObj cell;
        ParseCellSpec(cell, c.spec, nullptr);
        EXPECT_EQ(cell.category, c.category);
        EXPECT_EQ(cell.id, c.id);
        EXPECT_EQ(cell.index, c.index);
        EXPECT_EQ(cell.parameter, c.parameter);
    }
}

// Group names must match exactly, so "(NoPrint )" and "(NoPrintX)" do nothing. Text outside groups
// is ignored. TitleString runs to the first ")", which gives "Hello (world". With three rows and
// two columns, FixedRows=5 becomes 2 and FixedCols=9 becomes 1. A missing "=" or a negative value
// leaves 0, and an unknown colour keeps kClGrayText.
TEST(SheetBuild, StyleGroups) {
    struct Case {
        const char* style;
        bool noPrint;
        std::optional<std::string> title;
        Colour titleColour;
        int fixedRows;
        int fixedCols;
    } cases[] = {
        {"(NoPrint)", true, std::nullopt, kClGrayText, 0, 0},
        {"(NoPrint )", false, std::nullopt, kClGrayText, 0, 0},
        {"(NoPrintX)", false, std::nullopt, kClGrayText, 0, 0},
        {"x(TitleString=Hello (world)(TitleColor=clRed)", false, "Hello (world", 0x0000FF, 0, 0},
        {"(TitleString=)(TitleColor=clNope)(TitleString)", false, std::nullopt, kClGrayText, 0, 0},
        {"(FixedRows=5)(FixedCols=1)", false, std::nullopt, kClGrayText, 2, 1},
        {"(FixedRows=1)(FixedCols=9)", false, std::nullopt, kClGrayText, 1, 1},
        {"(FixedRows 1)(FixedCols=-3)", false, std::nullopt, kClGrayText, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        SheetFixture f(c.style, "", "a|b\nc|d\ne|f\n");
        cuiSheet& s = f.Shown();
        EXPECT_EQ(s.NoPrint(), c.noPrint);
        EXPECT_EQ(s.Title(), c.title);
        EXPECT_EQ(s.TitleColour(), c.titleColour);
        EXPECT_EQ(s.FixedRows(), c.fixedRows);
        EXPECT_EQ(s.FixedCols(), c.fixedCols);
    }
    SheetFixture f("(TitleString=T)(TitleFont=,Serif,,-20,,fsBold,)", "", "a\n");
    cuiSheet& s = f.Shown();
    ASSERT_TRUE(s.TitleFont().has_value());
    EXPECT_EQ(s.TitleFont()->face, "Serif");
    EXPECT_EQ(s.TitleFont()->styles, fsBold);
    // The title bar height is the title font's 20-pixel height plus 2 plus 8, which is 30.
    EXPECT_EQ(s.TitleBarHeight(), 20 + 2 + 8);
}

// Only W cells size their column. Column 0 is 4 characters × 6 + 8 = 32, column 1 is the 20-pixel
// "abc" at 3 × 10 + 8 = 38, and column 2, with no W cell, is 1. Row 0 has the two-line H cell (2 ×
// 12 + 2) and row 1 has none (1).
TEST(SheetBuild, ColumnWidthsAndRowHeightsFollowAutoSizedCaptions) {
    // Fixed-width metrics: a character is half the font height wide, a line the height high.
    SheetFixture f("", "{(Font=,,,-12,,,)}", "{W}abcd|x|{H}a\\nb\n{W}ab|{W(Font=,,,-20,,,)}abc\n");
    cuiSheet& s = f.Shown();
    EXPECT_EQ(s.ColWidths(), (std::vector<int>{4 * 6 + 8, 3 * 10 + 8, 1}));
    EXPECT_EQ(s.RowHeights(), (std::vector<int>{2 * 12 + 2, 1}));
    EXPECT_EQ(s.TotalWidth(), 32 + 38 + 1);
}

// The fifth fixture argument scales the basic font in percent. 150% of -20 is -30, while 50% of 1
// stays at 1 rather than reaching 0.
TEST(SheetBuild, BasicCellFontOnScreenAndOnPaper) {
    {
        // 50 percent of a 1-pixel font is still 1 pixel.
        SheetFixture f("", "{(Font=,,,1,,,)}", "a\n", "", 50);
        EXPECT_EQ(f.Shown().BasicCell().EffectiveFont()->height, 1);
    }
    {
        SheetFixture f("", "{(Font=,,,-20,,,)}", "a\n", "", 150);
        EXPECT_EQ(f.Shown().BasicCell().EffectiveFont()->height, -30);
    }
    {
        // On paper: the fixed height, then the print ratio; sizes scale with the printer.
        SheetFixture f("(PrintFontRatio=50)", "{(Font=,Mono,,-20,,,)}", "{W}ab|c\n");
        cuiSheet& s = f.Sheet();
        // With a printer target of 600 the scale is 5. The fixed height 40 at the 50% print ratio
        // gives 20, so "ab" is 2 × 10 wide with its 8-pixel padding scaled to 40, and unsized
        // columns and rows become 1 × 5.
        s.SetPrinterTarget(600);
        s.SetFixedFontHeight(40);
        s.Show();
        EXPECT_EQ(s.Scale(), 5);
        EXPECT_EQ(s.BasicCell().EffectiveFont()->height, 20);
        EXPECT_EQ(s.BasicCell().EffectiveFont()->face, "Mono");
        EXPECT_EQ(s.ColWidths(), (std::vector<int>{2 * 10 + 8 * 5, 5}));
        EXPECT_EQ(s.RowHeights(), (std::vector<int>{5}));
    }
    {
        // The print ratio is ignored on screen.
        SheetFixture f("(PrintFontRatio=50)", "{(Font=,,,-20,,,)}", "a\n");
        EXPECT_EQ(f.Shown().BasicCell().EffectiveFont()->height, -20);
    }
}

// The selection starts on the only selectable cell. A sheet with no selectable cell is disabled,
// along with its grid, and key input never reaches the handler.
TEST(SheetBuild, InitialSelection) {
    // Only selectable cells on row 10, column 3: the selection starts there.
    std::string rows;
    for (int r = 0; r < 12; ++r) rows += r == 10 ? "a|b|c|{S}d|e\n" : "a|b|c|d|e\n";
    {
        SheetFixture f("", "", rows);
        cuiSheet& s = f.Shown();
        EXPECT_EQ(s.Grid().CurrentCol(), 3);
        EXPECT_EQ(s.Grid().CurrentRow(), 10);
        EXPECT_TRUE(s.Enabled());
        EXPECT_EQ(s.FirstSelectableCol(), 3);
        EXPECT_EQ(s.FirstSelectableRow(), 10);
    }
    {
        SheetFixture f("", "", "a|b\nc|d\n");
        cuiSheet& s = f.Shown();
        EXPECT_FALSE(s.Enabled());
        EXPECT_FALSE(static_cast<HeadlessGrid&>(s.Grid()).Enabled());
        struct Counting : CellHandler {
            int calls = 0;
            HandleResult Handle(cmcCellCapsule&, bool) override {
                ++calls;
                return HandleResult::None;
            }
        } handler;
        s.SetHandler(&handler);
        s.KeyPress('1');
        s.KeyDown(GridKey::Delete, {});
        EXPECT_EQ(handler.calls, 0);
    }
    const std::string list = "{S}x|{S(%Flex0[1])}a\n{S(%Flex0[2])}b|{S(%Flex0[2])}c\n";
    {
        test::OverlayFixture ovl(test::SheetDefinition("S", "", "", list) + "#End_Of_Ovl\n");
        // The sheet is opened on Flex0 index 2, which both cells of row 1 carry; the selection
        // lands on the first of them, at column 0.
        cuiSheet s(nullptr, Flex0, 2, ovl.Store(), "S");
        s.Show();
        EXPECT_EQ(s.Grid().CurrentCol(), 0);
        EXPECT_EQ(s.Grid().CurrentRow(), 1);
    }
    {
        // A saved position wins over the initial id; an unselectable saved cell is passed over.
        test::OverlayFixture ovl(test::SheetDefinition("S", "", "", list) + "#End_Of_Ovl\n");
        cuiSheet s(nullptr, Flex0, 2, ovl.Store(), "S");
        // The saved position (1, 1) with top row 1 is used instead of the Flex0[2] match. For t,
        // (5, 9) lies outside the 2×2 grid, so the selection falls back to Flex0[1] at column 1,
        // row 0.
        s.SetSavedPosition(1, 1, 0, 1);
        s.Show();
        EXPECT_EQ(s.Grid().CurrentCol(), 1);
        EXPECT_EQ(s.Grid().CurrentRow(), 1);
        EXPECT_EQ(s.Grid().TopRow(), 1);
        cuiSheet t(nullptr, Flex0, 1, ovl.Store(), "S");
        t.SetSavedPosition(5, 9, 0, 0);
        t.Show();
        EXPECT_EQ(t.Grid().CurrentCol(), 1);
        EXPECT_EQ(t.Grid().CurrentRow(), 0);
    }
}

// Every definition fault must exit with code 3 and print the listed message. Counters must be
// written "@ch" plus one digit and may not appear in the basic cell, and a sheet needs at least
// one real row.
TEST(SheetBuildDeathTest, DefinitionFaultsEndTheProgram) {
    struct Case {
        const char* name;
        const char* basic;
        const char* cells;
        const char* message;
    } cases[] = {
        {"no rows", "", "#Next\n", "Illegal Cell assign"},
        {"directives only", "", ":(LoopFrom 2)\n:(LoopTo)\n", "Illegal Cell assign"},
        {"counter in the basic cell", "{(@ch0++)}", "a\n", "Ch No. Error"},
        {"two-digit counter", "", "{(@ch12++)}\n", "Ch No. Error"},
        {"counter without digit", "", "{(@chx=1)}\n", "Ch No. Error"},
        {"counter without ch", "", "{(@c1++)}\n", "Ch No. Error"},
        {"bad caption expression", "", "\\(x)\n", "Ch No. Error"},
        {"bad counter index", "", "{(%Flex0[@ch])}\n", "Ch No. Error"},
        {"unknown category", "", "{(%CT_Nope.Flex0)}\n", "Cannot use the specified category.\n'CT_Nope'"},
        {"unknown cell", "", "{(%CT_Conv.CL_Nope[1])}\n", "Cannot use the specified cell.\n'CL_Nope'"},
        {"missing macro", "", "{($Gone)}\n", "GTEX Error !\nThe index 'CellModel_Gone' was not found."},
        {"macro loop", "", "{($Loop)}\n", "Cell macros nest too deep."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                SheetFixture f("", c.basic, c.cells, "#CellModel_Loop\n($Loop)\n");
                f.Shown();
            },
            testing::ExitedWithCode(3), c.message);
    }
    // Asking a two-column sheet for column 2 is a fault rather than a blank cell.
    EXPECT_EXIT(
        {
            SheetFixture f("", "", "a|b\n");
            f.Shown().Cell(2, 0);
        },
        testing::ExitedWithCode(3), "Illegal Cell selection");
    // A sheet whose definition has only a style, with no S_BasicCell entry, also ends the program.
    EXPECT_EXIT(
        {
            test::OverlayFixture ovl("#S_Style\n\n#End_Of_Ovl\n");
            cuiSheet s(nullptr, 0, 0, ovl.Store(), "S");
            s.Show();
        },
        testing::ExitedWithCode(3), "The index 'S_BasicCell' was not found.");
}

}  // namespace
}  // namespace klr
