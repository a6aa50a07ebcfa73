// The whole image as text: every data cell the tree's sheets show, one `name=value` line each,
// and such text applied back through the cell handler as typing would.
#pragma once

#include <string>
#include <vector>

#include "shell/cell_input.h"

namespace klr {

// A cell that holds radio data (not a command, caption or check).
bool IsDataCell(int id);

// Every data cell on the reachable sheets, in tree, row and column order, each once, as
// `identity=display text` lines.
std::vector<std::string> CellsAsText(ReachableSheets& sheets, CellHandler& handler);

// Sets a cell to show `value` as typing would: the value committed as typed text, and a cell
// that does not take typed text stepped with Space until it shows the value. "" on success,
// else why not in plain words.
std::string SetCellText(ReachableSheets& sheets, CellHandler& handler, CellInput input,
                        const std::string& value);

struct CellsTextError {
    int line;
    std::string reason;
};

// Applies `identity=value` lines (blank lines and `#` comments skipped) in order with
// SetCellText. Returns every line that failed; the caller keeps nothing when any did.
std::vector<CellsTextError> ApplyCellsText(const std::string& text, ReachableSheets& sheets,
                                           CellHandler& handler);

}  // namespace klr
