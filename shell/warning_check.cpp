// The warning check over the overlay's list of check cells.
#include "shell/warning_check.h"

#include <algorithm>

#include "sheets/cell_handler.h"
#include "sheets/cell_obj.h"
#include "sheets/cell_spec.h"
#include "sheets/sheet.h"
#include "texts/overlay_texts.h"

namespace klr {

bool RunWarningCheckList(CellHandler& handler, cmcGTex& texts, void* window,
                         std::vector<std::string>& warned) {
    warned.clear();
    // Lines are read until one begins with '#'; the list text must end with such a line, and an
    // empty line is still handled as a cell.
    for (int k = 0;; ++k) {
        std::string line = texts.GetText("GI_WarningCheckList", k);
        if (!line.empty() && line[0] == '#') break;
        cmcCellObj cell;
        ParseCellSpec(cell, line, nullptr);
        cmcCellCapsule request;
        request.cell = &cell;
        request.window = window;
        // The handler sets request.warning; the false argument is passed through unchanged.
        handler.Handle(request, false);
        // A cell without a parameter adds an empty name, which WarnedPageTitles skips.
        if (request.warning) warned.push_back(cell.parameter.value_or(""));
    }
    // The list is cleared at the start, so the result reflects this run only.
    return warned.empty();
}

std::string WarnedPageTitles(cmcGTex& texts, const std::vector<std::string>& warned) {
    std::vector<std::string> titles;
    for (const std::string& name : warned) {
        // Only names that have a "_Style" text are built as sheets; others give no title.
        if (name.empty() || !texts.Exists(name + "_Style")) continue;
        cuiSheet sheet(nullptr, 0, 0, texts, name);
        sheet.Build();
        // The sheet is built just to read its title, and the sheet name stands in when it has
        // none.
        const std::string title = sheet.Title().value_or(name);
        // Repeated titles keep their first place, so two sheets sharing a title appear once.
        if (std::find(titles.begin(), titles.end(), title) == titles.end()) titles.push_back(title);
    }
    std::string list;
    for (const std::string& title : titles) list += (list.empty() ? "" : ", ") + title;
    return list;
}

}  // namespace klr
