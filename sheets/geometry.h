// Rectangles in grid or page coordinates.
#pragma once

#include <algorithm>
#include <climits>

namespace klr {

// The difference of two coordinates, held to the range of int: impossible edges give a huge
// extent, never an overflow.
constexpr int Extent(int from, int to) {
    const long long d = static_cast<long long>(to) - from;
    return static_cast<int>(std::clamp<long long>(d, INT_MIN, INT_MAX));
}

// Edges as the grid reports them: right and bottom are the first pixel outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr int Width() const { return Extent(left, right); }
    constexpr int Height() const { return Extent(top, bottom); }
    bool operator==(const Rect&) const = default;
};

}  // namespace klr
