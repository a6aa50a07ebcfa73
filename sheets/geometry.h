// Rectangles in grid or page coordinates.
#pragma once

namespace klr {

// Edges as the grid reports them: right and bottom are the first pixel outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

}  // namespace klr
