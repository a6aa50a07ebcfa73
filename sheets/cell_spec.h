// The cell specification of sheet, tree and menu definitions: attributes in braces, caption
// outside them.
#pragma once

#include <string_view>

#include "sheets/cell_obj.h"

namespace klr {

// Resets the cell from its parent (set by the caller), then applies the attribute text and the
// caption of entry. counters are the sheet's ten counters; null where none exist (basic cells,
// tree and menu cells), where a counter reference ends the program with "Ch No. Error".
void ParseCellSpec(cmcCellObj& cell, std::string_view entry, CellCounters* counters);

// A row line split at "|" that is not escaped by "\" (the escape stays in the piece).
// Double-byte characters never split.
template <typename Fn>
void ForEachCellSpec(std::string_view line, Fn&& fn);

// Number of cell specifications in a row line.
int CountCellSpecs(std::string_view line);

}  // namespace klr

#include "sheets/text_scan.h"

namespace klr {

template <typename Fn>
void ForEachCellSpec(std::string_view line, Fn&& fn) {
    size_t start = 0;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '\\') {
            i += 1 + (i + 1 < line.size() ? CharLength(line, i + 1) : 0);
        } else if (line[i] == '|') {
            fn(line.substr(start, i - start));
            start = ++i;
        } else {
            i += CharLength(line, i);
        }
    }
    fn(line.substr(start));
}

}  // namespace klr
