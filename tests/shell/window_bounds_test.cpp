// Remembered window bounds fitted to the work area: whatever the settings file holds, the window
// comes up whole on the screen, and the splitter leaves both panes usable.
#include "shell/window_bounds.h"

#include <gtest/gtest.h>

#include <climits>

namespace klr {
namespace {

TEST(WindowBounds, FittedInsideTheWorkArea) {
    const WorkArea small{0, 0, 1280, 800};
    const WorkArea panelled{0, 30, 1920, 1050};  // a panel across the top
    struct Case {
        const char* name;
        WorkArea work;
        WindowBounds in;
        WindowBounds out;
    } cases[] = {
        {"inside stays", panelled, {100, 100, 800, 600}, {100, 100, 800, 600}},
        {"huge and negative", small, {-50000, 50, 999999, 999999}, {0, 0, 1280, 800}},
        {"far off screen", small, {5000, 3000, 800, 600}, {480, 200, 800, 600}},
        {"beyond the left edge", small, {-2000, 100, 800, 600}, {0, 100, 800, 600}},
        {"above the panel", panelled, {100, -50, 800, 600}, {100, 30, 800, 600}},
        {"zero size", small, {10, 10, 0, 0}, {10, 10, kMinWindowWidth, kMinWindowHeight}},
        {"limits of the numbers",
         small,
         {INT_MAX, INT_MIN, INT_MAX, INT_MIN},
         {0, 0, 1280, kMinWindowHeight}},
        {"overhanging the right", small, {1000, 100, 800, 600}, {480, 100, 800, 600}},
        {"screen below the minimum", {0, 0, 320, 150}, {0, 0, 800, 600}, {0, 0, 320, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowBounds b = FitToWorkArea(c.in, c.work);
        EXPECT_EQ(b.left, c.out.left);
        EXPECT_EQ(b.top, c.out.top);
        EXPECT_EQ(b.width, c.out.width);
        EXPECT_EQ(b.height, c.out.height);
    }
}

TEST(WindowBounds, SplitterLeavesBothPanesUsable) {
    struct Case {
        long long stored;
        int window;
        int out;
    } cases[] = {
        {200, 800, 200},
        {999999, 800, 800 - kMinSheetWidth},
        {-5, 800, kMinSplitterWidth},
        {0, 800, kMinSplitterWidth},
        {300, 100, kMinSplitterWidth},  // a window too narrow for both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(FitSplitter(c.stored, c.window), c.out);
    }
}

}  // namespace
}  // namespace klr
