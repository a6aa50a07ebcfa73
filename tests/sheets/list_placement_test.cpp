// Placing drop-down selection lists within the work area.
#include "sheets/list_placement.h"

#include <gtest/gtest.h>

namespace klr {
namespace {

// Rects read left, top, right, bottom. In the first case the list starts 8 pixels right of the
// cell's left edge (108) and hangs from its bottom (120), giving {108, 120, 258, 320}. In the
// second case 908 + 150 would pass 1000, so the list is moved left to end at 1000.
TEST(ListPlacement, BelowAboveOrBottomAligned) {
    const Rect work{0, 0, 1000, 700};
    struct Case {
        const char* name;
        Rect cell;
        int width;
        int height;
        Rect window;
        bool scrollBars;
    } cases[] = {
        {"below the cell", {100, 100, 200, 120}, 150, 200, {108, 120, 258, 320}, false},
        {"pulled back from the right edge", {900, 100, 990, 120}, 150, 200, {850, 120, 1000, 320}, false},
        {"above the cell when it fits there", {100, 600, 200, 620}, 150, 300, {108, 300, 258, 600}, false},
        {"bottom-aligned and left of the cell", {400, 300, 500, 320}, 150, 500, {250, 200, 400, 700}, false},
        {"bottom-aligned, no room on the left", {100, 300, 200, 320}, 150, 500, {108, 200, 258, 700}, false},
        {"larger than the screen", {100, 100, 200, 120}, 1500, 900, {0, 0, 1000, 700}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the "above" case 620 + 300 exceeds 700, so the list's bottom sits on the cell's top
        // (600). Only the oversized case fills the work area and needs scroll bars.
        ListPlacement p = PlaceSelectionList(c.cell, c.width, c.height, work);
        EXPECT_EQ(p.window, c.window);
        EXPECT_EQ(p.scrollBars, c.scrollBars);
    }
}

}  // namespace
}  // namespace klr
