// Where a drop-down selection list goes on the screen, and whether it needs scroll bars.
#pragma once

#include "sheets/geometry.h"

namespace klr {

struct ListPlacement {
    Rect window;
    bool scrollBars = false;
};

// cell is the requesting cell's rectangle on the screen; the list wants width by height to show
// every value; workArea is the screen without task bars. A list larger than the work area is
// cut to it and gets scroll bars. It opens below the cell; when it does not fit there, it is
// bottom-aligned to the work area if it is at least as tall as the space above the cell (and
// then moved left of the cell if it fits there, so it does not cover it), else it ends at the
// cell's top. It starts 8 pixels right of the cell's left edge, pulled back to the work area's
// right edge.
ListPlacement PlaceSelectionList(const Rect& cell, int width, int height, const Rect& workArea);

}  // namespace klr
