// Selection lists read without a sheet: value texts and Space/Backspace stepping.
#include "sheets/selection_list.h"

#include <gtest/gtest.h>

#include "tests/sheets/sheet_fixture.h"

namespace klr {
namespace {

// Two columns: 0, 1, 2 down the left, 10, 11 down the right; a loop line is read once.
const std::string kList =
    test::SheetDefinition("GI_Sheet_Sel_T", "", "{S}",
                          "Title|x\n"
                          "{(%Flex0[0])}Off|{(%Flex0[10]:Ten)}10\n"
                          ":(LoopFrom 5)\n"
                          "{(@ch0++)(%Flex0[@ch0])}\\(@ch0)|{(%Flex0[11])}Eleven\n"
                          ":(LoopTo)\n"
                          "{(%Flex0[2])}Two|{(%Flex0[0])}Again\n") +
    "#GI_Sheet_Sel_Empty_Style\n\n#GI_Sheet_Sel_Empty_BasicCell\n\n#GI_Sheet_Sel_Empty_Cells\n"
    "a|b\n#End_Of_Ovl\n";

TEST(SelectionList, TextOfAValue) {
    test::OverlayFixture ovl(kList);
    struct Case {
        int value;
        std::optional<std::string> text;
    } cases[] = {{0, "Off"}, {10, "Ten"}, {1, "1"}, {11, "Eleven"}, {2, "Two"}, {3, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SelectionText(ovl.Store(), "GI_Sheet_Sel_T", c.value), c.text);
    }
    // Fresh counters on every reading.
    EXPECT_EQ(SelectionText(ovl.Store(), "GI_Sheet_Sel_T", 1), "1");
}

TEST(SelectionList, StepsColumnByColumnAndWraps) {
    test::OverlayFixture ovl(kList);
    cmcGTex& g = ovl.Store();
    struct Case {
        int from;
        bool forward;
        int to;
    } cases[] = {
        {0, true, 1},  {1, true, 2},   {2, true, 10}, {10, true, 11}, {11, true, 0},
        {0, false, 0},  // the last value of the right column is 0 again ("Again"); the first match wins
        {1, false, 0}, {10, false, 2}, {99, true, 0}, {99, false, 0}, {-5, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.forward ? " space" : " backspace"));
        EXPECT_EQ(SelectionStep(g, "GI_Sheet_Sel_T", c.from, c.forward), c.to);
    }
    EXPECT_EQ(SelectionStep(g, "GI_Sheet_Sel_Empty", 7, true), 7);
    EXPECT_EQ(SelectionText(g, "GI_Sheet_Sel_Empty", 0), std::nullopt);
}

}  // namespace
}  // namespace klr
