// Remembered window bounds pulled back into the work area.
#include "shell/window_bounds.h"

#include <gtest/gtest.h>

namespace klr {
namespace {

TEST(WindowBounds, PulledBackSoAStripStaysInside) {
    const WorkArea work{0, 30, 1920, 1050};
    struct Case {
        const char* name;
        WindowBounds in;
        WindowBounds out;
    } cases[] = {
        {"inside stays", {100, 100, 800, 600}, {100, 100, 800, 600}},
        {"beyond the right edge", {5000, 100, 800, 600}, {1904, 100, 800, 600}},
        {"below the bottom", {100, 4000, 800, 600}, {100, 1034, 800, 600}},
        {"beyond the left edge", {-2000, 100, 800, 600}, {-784, 100, 800, 600}},
        {"above the top", {100, -50, 800, 600}, {100, 30, 800, 600}},
        {"off both corners", {-5000, -5000, 640, 480}, {-624, 30, 640, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowBounds b = PullIntoWorkArea(c.in, work);
        EXPECT_EQ(b.left, c.out.left);
        EXPECT_EQ(b.top, c.out.top);
        EXPECT_EQ(b.width, c.out.width);
        EXPECT_EQ(b.height, c.out.height);
    }
}

}  // namespace
}  // namespace klr
