// What a cell of a built sheet shows, and the words that name it on its page (page title, row
// label, column caption): the compare lists differences with them, the undo history names its
// steps with them.
#pragma once

#include <cstdint>
#include <string>

namespace klr {

class CellHandler;
class cuiSheet;

struct ShownCell {
    std::string text;           // line breaks as spaces; the drawn text for cells drawn as glyphs
    std::uint64_t drawing = 0;  // a fingerprint of every drawing call: glyph cells compare too
    bool operator==(const ShownCell&) const = default;
};

// The cell at (col, row) as the sheet shows it with handler (the sheet's handler is replaced).
ShownCell ShowCell(cuiSheet& sheet, CellHandler& handler, int col, int row);

struct CellLabel {
    std::string page;
    std::string row;     // the fixed column's text, else the nearest text to the left
    std::string column;  // the nearest text above within the fixed rows; empty without them
    // "page row column", empty parts left out: "Channels 3 Rx frequency".
    std::string Name() const;
};

// pageCaption names the page when its sheet has no title.
CellLabel LabelCell(cuiSheet& sheet, CellHandler& handler, int col, int row, const std::string& pageCaption);

}  // namespace klr
