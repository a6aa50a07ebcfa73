// Pulling remembered window bounds back into the work area.
#include "shell/window_bounds.h"

namespace klr {

WindowBounds PullIntoWorkArea(WindowBounds b, const WorkArea& work) {
    if (b.left > work.right - kWorkAreaGrip) b.left = work.right - kWorkAreaGrip;
    if (b.top > work.bottom - kWorkAreaGrip) b.top = work.bottom - kWorkAreaGrip;
    if (b.left + b.width < work.left + kWorkAreaGrip) b.left = work.left - b.width + kWorkAreaGrip;
    if (b.top < work.top) b.top = work.top;
    return b;
}

}  // namespace klr
