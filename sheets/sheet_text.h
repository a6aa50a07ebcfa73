// A built sheet as plain text: one line per grid row, cells separated by " | ", a cell with a
// warning marked with "!". Used by the command-line dump.
#pragma once

#include <string>
#include <vector>

namespace klr {

class cuiSheet;

// Cells show what the grid would draw: the caption without an id, else the handler's text.
// Line breaks become spaces; cells joined to their left neighbour are empty; empty cells at the
// end of a row are left out.
std::vector<std::string> SheetRowsAsText(cuiSheet& sheet);

}  // namespace klr
