// Placing a drop-down selection list.
#include "sheets/list_placement.h"

#include <algorithm>

namespace klr {

ListPlacement PlaceSelectionList(const Rect& cell, int width, int height, const Rect& workArea) {
    ListPlacement p;
    if (width > workArea.Width() || height > workArea.Height()) {
        p.scrollBars = true;
        width = std::min(width, workArea.Width());
        height = std::min(height, workArea.Height());
    }
    int top = cell.bottom;
    bool bottomAligned = false;
    if (top + height > workArea.bottom) {
        // With a work area 0 to 768, a cell 700 to 720 and height 100, the list does not fit
        // below; the 700 pixels above are more, so it ends at 700.
        if (height >= cell.top - workArea.top) {
            top = workArea.bottom - height;
            bottomAligned = true;
        } else {
            top = cell.top - height;
        }
    }
    int left = cell.left + 8;
    if (left + width > workArea.right) left = workArea.right - width;
    // Only a bottom-aligned list moves left of the cell, and only if it fits there.
    if (bottomAligned && cell.left - width >= workArea.left) left = cell.left - width;
    p.window = {left, top, left + width, top + height};
    return p;
}

}  // namespace klr
