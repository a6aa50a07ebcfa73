// Direct reading of selection-list definitions.
#include "sheets/selection_list.h"

#include <algorithm>

#include "sheets/cell_spec.h"
#include "texts/overlay_texts.h"

namespace klr {

// Each call parses the definition again, with a local basic cell and fresh counters, so results
// never depend on earlier calls. Lines starting with ':' are skipped, so loop directives have no
// effect here.
std::vector<SelectionValue> ReadSelectionList(cmcGTex& texts, const std::string& list) {
    cmcCellObj basic;
    ParseCellSpec(basic, texts.GetText(list + "_BasicCell", 0), nullptr);
    CellCounters counters{};
    std::vector<SelectionValue> values;
    const std::string cells = list + "_Cells";
    for (int k = 0;; ++k) {
        const std::string line = texts.GetText(cells, k);
        if (!line.empty() && line[0] == '#') break;
        if (!line.empty() && line[0] == ':') continue;
        int column = 0;
        ForEachCellSpec(line, [&](std::string_view spec) {
            cmcCellObj cell;
            cell.parent = &basic;
            ParseCellSpec(cell, spec, &counters);
            // column counts every cell on the line, value cells or not. A value's column is
            // therefore its position among all cells of the line.
            if (cell.id == Flex0) {
                values.push_back({cell.index, cell.parameter ? *cell.parameter : cell.Caption(), k, column});
            }
            ++column;
        });
    }
    return values;
}

std::optional<std::string> SelectionText(cmcGTex& texts, const std::string& list, int value) {
    for (const SelectionValue& v : ReadSelectionList(texts, list)) {
        if (v.value == value) return v.text;
    }
    return std::nullopt;
}

int SelectionStep(cmcGTex& texts, const std::string& list, int value, bool forward) {
    std::vector<SelectionValue> values = ReadSelectionList(texts, list);
    if (values.empty()) return value;
    std::stable_sort(values.begin(), values.end(), [](const SelectionValue& a, const SelectionValue& b) {
        return a.column != b.column ? a.column < b.column : a.line < b.line;
    });
    const int n = static_cast<int>(values.size());
    for (int i = 0; i < n; ++i) {
        if (values[static_cast<size_t>(i)].value != value) continue;
        // Wraps at both ends: with n = 3, forward from i = 2 gives 0, and backward from i = 0
        // gives 2.
        const int next = forward ? (i + 1) % n : (i + n - 1) % n;
        return values[static_cast<size_t>(next)].value;
    }
    return forward ? values.front().value : values.back().value;
}

}  // namespace klr
