// The overlay store: index rules, whole texts, resumed reads, the closing index and failures.
#include "texts/overlay_texts.h"

#include <gtest/gtest.h>

#include "tests/support/overlay_fixture.h"

namespace klr {
namespace {

using test::OverlayFixture;

TEST(OverlayTexts, LinesAndWholeTexts) {
    OverlayFixture ovl(
        "ignored before the first index\n"
        "#Two\nA\n\nB\n#Empty\n#Hash\nfirst\n#\nafter\n#Dialog\nhcf\nfilter\n#End_Of_Ovl\n#Hidden\nx\n");
    cmcGTex& g = ovl.Store();
    EXPECT_EQ(g.GetText("Two", 0), "A");
    EXPECT_EQ(g.GetText("Two", 2), "B");
    EXPECT_EQ(g.GetWholeText("Two"), "\nA\n\nB");
    EXPECT_EQ(g.GetWholeText("Empty"), "");
    // "#" alone is no index line but ends a whole text.
    EXPECT_EQ(g.GetWholeText("Hash"), "\nfirst");
    EXPECT_EQ(g.GetText("Hash", 2), "after");
    // Line numbering runs on past the next index line.
    EXPECT_EQ(g.GetText("Two", 3), "#Empty");
    EXPECT_EQ(g.GetText("Dialog", 0), "hcf");
    EXPECT_EQ(g.GetText("Dialog", 1), "filter");
    EXPECT_EQ(g.GetText("Dialog", 0), "hcf");
    EXPECT_FALSE(g.Exists("Hidden"));
    EXPECT_TRUE(g.Exists("End_Of_Ovl"));
}

TEST(OverlayTexts, FirstOfTwoEntriesWinsAfterReordering) {
    std::string text = "#Dup\nfirst\n";
    for (int i = 0; i < 30; ++i) text += "#E" + std::to_string(i) + "\nv" + std::to_string(i) + "\n";
    text += "#Dup\nsecond\n#End_Of_Ovl\n";
    OverlayFixture ovl(text);
    cmcGTex& g = ovl.Store();
    for (int round = 0; round < 3; ++round) {
        for (int i = 29; i >= 0; --i)
            EXPECT_EQ(g.GetText("E" + std::to_string(i), 0), "v" + std::to_string(i));
        EXPECT_EQ(g.GetText("Dup", 0), "first");
    }
}

TEST(OverlayTexts, CrLfLinesAndLongLines) {
    std::string longLine(9000, 'x');
    OverlayFixture ovl("#Win\r\nvalue\r\n#Long\n" + longLine + "\n#End_Of_Ovl\n");
    EXPECT_EQ(ovl.Store().GetText("Win", 0), "value");
    // A line longer than the buffer arrives as two lines.
    EXPECT_EQ(ovl.Store().GetText("Long", 0).size(), 8191u);
    EXPECT_EQ(ovl.Store().GetText("Long", 1).size(), 9000u - 8191u);
}

// More lines than the line cache holds, read forwards, backwards and interleaved with another
// entry: every line must come back as written.
TEST(OverlayTexts, LongEntriesThroughTheLineCache) {
    std::string text = "#Long\n";
    std::string whole;
    for (int i = 0; i < 150; ++i) {
        text += "L" + std::to_string(i) + "\n";
        whole += "\nL" + std::to_string(i);
    }
    text += "#Short\nS\n#End_Of_Ovl\n";
    OverlayFixture ovl(text);
    cmcGTex& g = ovl.Store();
    EXPECT_EQ(g.GetWholeText("Long"), whole);
    for (int i = 149; i >= 0; i -= 7) {
        EXPECT_EQ(g.GetText("Long", i), "L" + std::to_string(i));
        EXPECT_EQ(g.GetText("Short", 0), "S");
    }
    EXPECT_EQ(g.GetWholeText("Long"), whole);
}

TEST(OverlayTextsDeathTest, MissingIndexOrFileEndsTheProgram) {
    EXPECT_EXIT(
        {
            OverlayFixture ovl("#A\n1\n#End_Of_Ovl\n#B\n2\n");
            ovl.Store().GetText("B", 0);
        },
        testing::ExitedWithCode(3), "GTEX Error !\nThe index 'B' was not found.");
    EXPECT_EXIT(
        {
            cmcGTex g("/nonexistent/KLR52M.OVL");
            g.GetText("GI_Sys_AppTitle", 0);
        },
        testing::ExitedWithCode(3), "The index 'GI_Sys_AppTitle' was not found.");
    EXPECT_EXIT(
        {
            OverlayFixture ovl("#A\n1\n");
            ovl.Store().GetText("A", 5);
        },
        testing::ExitedWithCode(3), "The index 'A' was not found.");
}

}  // namespace
}  // namespace klr
