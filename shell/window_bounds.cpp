// Fitting remembered window bounds to the work area.
#include "shell/window_bounds.h"

#include <algorithm>

namespace klr {

namespace {

// Stored values are any 32-bit numbers; sums of them are taken in 64 bits.
int FitSpan(long long origin, long long size, long long areaStart, long long areaEnd, int minimum,
            int* fitted) {
    const long long room = std::max(1LL, areaEnd - areaStart);
    const long long span = std::clamp<long long>(size, std::min<long long>(minimum, room), room);
    *fitted = static_cast<int>(span);
    return static_cast<int>(std::clamp(origin, areaStart, areaEnd - span));
}

}  // namespace

WindowBounds FitToWorkArea(WindowBounds b, const WorkArea& work) {
    WindowBounds out;
    out.left = FitSpan(b.left, b.width, work.left, work.right, kMinWindowWidth, &out.width);
    out.top = FitSpan(b.top, b.height, work.top, work.bottom, kMinWindowHeight, &out.height);
    return out;
}

int FitSplitter(long long splitter, int windowWidth) {
    const long long most = std::max<long long>(kMinSplitterWidth, windowWidth - kMinSheetWidth);
    return static_cast<int>(std::clamp<long long>(splitter, kMinSplitterWidth, most));
}

}  // namespace klr
