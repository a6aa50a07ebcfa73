// Sheet names to the titles of the main tree.
#include "apps/klr52m-cli/page_titles.h"

#include <algorithm>
#include <map>

#include "sheets/outline.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

// The map takes titles only from tree entries that call a sheet and have both a parameter and a
// caption. emplace keeps the first title when two entries name the same sheet.
std::vector<std::string> PageTitles(const std::vector<std::string>& sheets) {
    cmcOutline tree(cmcGTex::Current(), "GI_Tree_Main", OutlineKind::Tree);
    std::map<std::string, std::string> titles;
    for (const cmcOutline::Entry& node : tree.Entries()) {
        const cmcCellObj& cell = *node.cell;
        if (cell.id == CallSheet && cell.parameter && cell.caption)
            titles.emplace(*cell.parameter, *cell.caption);
    }
    std::vector<std::string> shown;
    for (const std::string& sheet : sheets) {
        auto it = titles.find(sheet);
        const std::string& title = it == titles.end() ? sheet : it->second;
        // This is a linear search that keeps the first appearance. Two sheets titled "Channels"
        // give one entry, in the position of the first.
        if (std::find(shown.begin(), shown.end(), title) == shown.end()) shown.push_back(title);
    }
    return shown;
}

}  // namespace klr::cli
