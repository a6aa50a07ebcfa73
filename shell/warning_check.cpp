// The warning check over the overlay's list of check cells.
#include "shell/warning_check.h"

#include "sheets/cell_handler.h"
#include "sheets/cell_obj.h"
#include "sheets/cell_spec.h"
#include "texts/overlay_texts.h"

namespace klr {

bool RunWarningCheckList(CellHandler& handler, cmcGTex& texts, void* window,
                         std::vector<std::string>& warned) {
    warned.clear();
    for (int k = 0;; ++k) {
        std::string line = texts.GetText("GI_WarningCheckList", k);
        if (!line.empty() && line[0] == '#') break;
        cmcCellObj cell;
        ParseCellSpec(cell, line, nullptr);
        cmcCellCapsule request;
        request.cell = &cell;
        request.window = window;
        handler.Handle(request, false);
        if (request.warning) warned.push_back(cell.parameter.value_or(""));
    }
    return warned.empty();
}

}  // namespace klr
