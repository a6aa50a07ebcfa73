// Opening the cell dialogs.
#include "gui/dialog_host.h"

#include <algorithm>
#include <vector>

#include "gui/char_editor.h"
#include "gui/flector.h"
#include "gui/text_entry.h"
#include "shell/controller.h"
#include "shell/environ.h"

namespace klr {

// Open returns null and shows nothing when the request's grid is not a cuiGrid. The popup it
// creates deletes itself when it closes, so the returned pointer is not kept.
void QtDialogHost::OpenSelectionList(const cmcCellCapsule& request, const std::string& listName, int value) {
    cuiFlector::Open(request, texts_, listName, value, handler_);
}

void QtDialogHost::OpenTextEntry(const cmcCellCapsule& request, const std::string& text, bool wholeSelected) {
    cuiFText::Open(window_, request, texts_, text, wholeSelected, handler_, main_.MainImage);
}

void QtDialogHost::OpenCharEditor(const cmcCellCapsule& request, const std::array<std::uint8_t, 19>& rows) {
    std::vector<std::uint8_t> dots;
    dots.reserve(8 * rows.size());
    // Unpacks the 19 row bytes into 8 × 19 = 152 dots, one 0 or 1 per byte, row by row with the
    // most significant bit first. A row 0b10100000 gives 1, 0, 1, 0, 0, 0, 0, 0.
    for (std::uint8_t bits : rows)
        for (int dot = 0; dot < 8; ++dot) dots.push_back((bits >> (7 - dot)) & 1);
    // Scales 12 by the font size percent, with 12 as the floor: 150 gives 18, while 80 gives 9 and
    // so stays at 12.
    const int zoom = std::max(12, static_cast<int>(main_.Environ().FontSizePercent) * 12 / 100);
    // The 8 columns and 19 rows match the order of the dots built above.
    cuiCEdit::Open(window_, request, zoom, 8, 19, dots, texts_, handler_);
}

}  // namespace klr
