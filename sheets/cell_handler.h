// The cell handler interface: everything a cell means is answered here, never by the sheet.
#pragma once

#include "sheets/cell_capsule.h"

namespace klr {

enum class HandleResult : int {
    None = 0,       // nothing further
    Handled = 1,    // for example a selection list was opened
    OpenEditor = 2  // open the in-place editor with outText, selStart, selLength
};

// The application's handler (indActiveCell) implements it; dialogs install their own. The
// object itself is the handler's context.
//
// Requests, by their callers:
//  - display: reset request with cell, canvas and rect; not interactive. Sets outText (drawn
//    instead of the caption), may colour the canvas font, sets warning and markerPos.
//  - input: window, grid, cell, rect, images, owner (list sheets), repaint, refreshEditor, key,
//    command, inText, inputMode; interactive. The sheet then follows jump, the result and
//    repeatKey in that order.
//  - menu state: window, cell (state bits 2..5 cleared first), owner for the context menu; not
//    interactive. The handler sets the cell's state bits 2..5 (and its caption with bit 5).
//  - menu click: window, cell, key 13; not interactive.
//  - check query: a temporary cell (category, id, index) only; not interactive; answer = warning.
class CellHandler {
public:
    virtual ~CellHandler() = default;
    virtual HandleResult Handle(cmcCellCapsule& request, bool interactive) = 0;
};

}  // namespace klr
