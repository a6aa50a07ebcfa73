// DialogHost: the windows a cell can open from a grid (selection list, text entry, character
// editor). The GUI implements it; without one, a cell that would open a window does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sheets/cell_capsule.h"

namespace klr {

class DialogHost {
public:
    virtual ~DialogHost() = default;
    // The drop-down list `listName` under the request's cell, `value` marked. A pick comes back
    // as an input request with inputMode 2 and the picked cell's request as owner.
    virtual void OpenSelectionList(const cmcCellCapsule& request, const std::string& listName, int value) = 0;
    // The text-entry dialog; its answer comes back as a text commit.
    virtual void OpenTextEntry(const cmcCellCapsule& request, const std::string& text,
                               bool wholeSelected) = 0;
    // The character editor on 19 rows of 8 dots; its answer comes back as a pick whose inText
    // holds 152 characters "0"/"1".
    virtual void OpenCharEditor(const cmcCellCapsule& request, const std::array<std::uint8_t, 19>& rows) = 0;
};

}  // namespace klr
