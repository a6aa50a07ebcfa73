// Reading the value cells of a list definition line by line, as written.
#include "model/choice_list.h"

#include <algorithm>

#include "shell/overlay_texts.h"
#include "sheets/cell_spec.h"

namespace klr {

// Lines are read from "_Cells" until one starts with '#'. Lines starting with ':' are skipped.
// Each spec on a line is parsed as a cell, with the basic cell as its parent.
ChoiceList::ChoiceList(const std::string& listName) {
    cmcGTex& overlay = cmcGTex::Current();
    // Fresh counters and a fresh basic cell for every reading; loops are not expanded.
    CellCounters counters{};
    cmcCellObj basic;
    if (overlay.Exists(listName + "_BasicCell")) {
        ParseCellSpec(basic, overlay.GetText(listName + "_BasicCell", 0), nullptr);
    }
    std::string entry = listName + "_Cells";
    for (int n = 0;; ++n) {
        std::string line = overlay.GetText(entry, n);
        if (!line.empty() && line[0] == '#') break;
        if (!line.empty() && line[0] == ':') continue;
        // The column counts every spec on the line, not only value cells, so it gives the cell's
        // place in the layout.
        int column = 0;
        ForEachCellSpec(line, [&](std::string_view spec) {
            cmcCellObj cell;
            cell.parent = &basic;
            ParseCellSpec(cell, spec, &counters);
            // Only Flex0 cells are values. Their index is the value and their text is the
            // parameter if present, else the caption.
            if (cell.id == Flex0) {
                entries_.push_back({cell.index, cell.parameter ? *cell.parameter : cell.Caption(), n,
                                    column});
            }
            ++column;
        });
    }
    columnOrder_ = entries_;
    std::stable_sort(columnOrder_.begin(), columnOrder_.end(),
                     [](const ChoiceEntry& a, const ChoiceEntry& b) {
                         return a.column != b.column ? a.column < b.column : a.line < b.line;
                     });
}

// The search runs in line order, so with a repeated value the first entry's text wins.
bool ChoiceList::TextOf(int value, std::string& text) const {
    for (const ChoiceEntry& e : entries_) {
        if (e.value == value) {
            text = e.text;
            return true;
        }
    }
    return false;
}

bool ChoiceList::Has(int value) const {
    std::string unused;
    return TextOf(value, unused);
}

// The position is the first match in column order. Backward adds n - 1 instead of subtracting 1 so
// the modulo stays non-negative. Example: n = 4 and at = 0 gives (0 + 3) % 4 = 3, the last entry.
// Returns false only when the list has no values.
bool ChoiceList::Step(int value, bool forward, int& next) const {
    if (columnOrder_.empty()) return false;
    int n = static_cast<int>(columnOrder_.size());
    int at = -1;
    for (int k = 0; k < n; ++k) {
        if (columnOrder_[k].value == value) {
            at = k;
            break;
        }
    }
    if (at < 0) {
        next = forward ? columnOrder_.front().value : columnOrder_.back().value;
    } else {
        next = columnOrder_[(at + (forward ? 1 : n - 1)) % n].value;
    }
    return true;
}

}  // namespace klr
