// Outline building, the tree's flag filters and warning marks, menu-state queries.
#include "sheets/outline.h"

#include <algorithm>

#include "sheets/cell_spec.h"
#include "texts/overlay_texts.h"

namespace klr {

// Each body line becomes one entry whose cell takes its defaults from basic_. lastAtDepth holds
// the index of the newest entry at each depth, so a new entry's parent is the newest entry one
// level up. Cells sit behind unique_ptr, so their addresses stay put while entries_ grows.
cmcOutline::cmcOutline(cmcGTex& texts, const std::string& name, OutlineKind kind) : name_(name) {
    ParseCellSpec(basic_, texts.GetText(name + "_BasicCell", 0), nullptr);
    const std::string body = name + "_Body";
    std::vector<int> lastAtDepth;
    for (int k = 0;; ++k) {
        const std::string line = texts.GetText(body, k);
        // Only a line starting with '#' ends the body; an empty line still becomes an entry.
        if (!line.empty() && line[0] == '#') break;
        int depth = 0;
        std::string_view spec = line;
        if (kind != OutlineKind::ToolBar) {
            size_t plus = line.find('+');
            // A tree or menu line without '+' becomes a depth-0 entry with an empty specification,
            // so its cell has only the basic cell's settings.
            if (plus == std::string::npos) {
                spec = {};
            } else {
                depth = static_cast<int>(plus);
                spec = std::string_view(line).substr(plus + 1);
            }
            // The first entry is always at depth 0, and later ones at most one deeper than the
            // line before. For example, after an entry at depth 1, the line "    +x" has '+' at
            // position 4 and is clamped to depth 2. This keeps lastAtDepth[depth - 1] filled when
            // it is read.
            const int limit = entries_.empty() ? 0 : entries_.back().depth + 1;
            depth = std::min(depth, limit);
        }
        Entry entry{depth, -1, std::make_unique<cmcCellObj>()};
        entry.cell->parent = &basic_;
        ParseCellSpec(*entry.cell, spec, nullptr);
        if (depth > 0) entry.parent = lastAtDepth[static_cast<size_t>(depth - 1)];
        // Slots deeper than this entry are dropped. The next line can be at most one level deeper,
        // so it always lands on an existing slot or on the one added here.
        lastAtDepth.resize(static_cast<size_t>(depth) + 1);
        lastAtDepth[static_cast<size_t>(depth)] = static_cast<int>(entries_.size());
        entries_.push_back(std::move(entry));
    }
}

bool cmcOutline::RemoveFlagged(int flag) {
    // Flag n tests state bit n+2: flag 0 is 0x04, flag 1 is 0x08.
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (flag + 2));
    std::vector<bool> removed(entries_.size(), false);
    bool any = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        // One forward pass is enough, because a parent index always comes from an earlier entry.
        // So removed[parent] is already final when a child is checked, and a removal passes down
        // to every descendant.
        const bool parentGone = e.parent >= 0 && removed[static_cast<size_t>(e.parent)];
        if (parentGone || (e.cell->state & bit)) {
            removed[i] = true;
            any = true;
        }
    }
    if (!any) return false;
    // Renumber the parents of the entries that stay.
    std::vector<int> newIndex(entries_.size(), -1);
    // kept keeps the entries' order. Surviving entries get consecutive new indices.
    std::vector<Entry> kept;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (removed[i]) continue;
        newIndex[i] = static_cast<int>(kept.size());
        Entry e = std::move(entries_[i]);
        // A kept entry's parent is also kept, or the entry would have been removed with it, so
        // newIndex[parent] is already a valid new index.
        if (e.parent >= 0) e.parent = newIndex[static_cast<size_t>(e.parent)];
        kept.push_back(std::move(e));
    }
    entries_ = std::move(kept);
    return true;
}

void cmcOutline::FilterTree(bool makerMode, bool modelCps) {
    // The passes repeat until one removes nothing. Flag 0 is filtered only outside maker mode,
    // then flag 2 (model CPS) or flag 1.
    bool again = true;
    while (again) {
        again = false;
        if (!makerMode) again |= RemoveFlagged(0);
        again |= RemoveFlagged(modelCps ? 2 : 1);
    }
}

// Linear scan over every entry. Children(-1) yields the top-level entries because their parent is
// -1.
std::vector<int> cmcOutline::Children(int i) const {
    std::vector<int> out;
    for (size_t k = 0; k < entries_.size(); ++k) {
        if (entries_[k].parent == i) out.push_back(static_cast<int>(k));
    }
    return out;
}

// Depth-first search over the descendants of node, not node itself. It stops at the first entry
// whose parameter names one of the sheets.
bool cmcOutline::Below(int node, const std::set<std::string>& sheets) const {
    for (int child : Children(node)) {
        const cmcCellObj& cell = *entries_[static_cast<size_t>(child)].cell;
        if (cell.parameter && sheets.count(*cell.parameter)) return true;
        if (Below(child, sheets)) return true;
    }
    return false;
}

std::vector<bool> cmcOutline::WarningMarks(const std::set<std::string>& sheets,
                                           const std::vector<bool>& expanded) const {
    std::vector<bool> marks(entries_.size(), false);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const cmcCellObj& cell = *entries_[i].cell;
        // An entry past the end of expanded counts as collapsed, so an empty vector treats every
        // node as collapsed.
        const bool collapsed = i >= expanded.size() || !expanded[i];
        // An expanded node is marked only for its own parameter. A collapsed node is also marked
        // when a hidden descendant matches, so the warning stays visible.
        marks[i] = (cell.parameter && sheets.count(*cell.parameter)) ||
                   (collapsed && Below(static_cast<int>(i), sheets));
    }
    return marks;
}

MenuItemState QueryMenuState(CellHandler& handler, cmcCellObj& cell, const cmcCellCapsule* owner,
                             void* window) {
    // Bits 2..5 are cleared first, so a result from an earlier query cannot survive when the
    // handler leaves a bit unset.
    cell.state &=
        static_cast<std::uint8_t>(~(kStateChecked | kStateHidden | kStateDisabled | kStateCaptionFromText));
    cmcCellCapsule request;
    request.window = window;
    request.cell = &cell;
    request.owner = owner;
    // false: the handler is asked without interaction.
    handler.Handle(request, false);
    MenuItemState state;
    state.checked = cell.Checked();
    state.hidden = cell.Hidden();
    state.disabled = cell.Disabled();
    if (cell.CaptionFromText()) state.caption = cell.Caption();
    // The handler's outText is kept as the reason, whatever the item's state.
    state.reason = request.outText;
    return state;
}

void SendMenuClick(CellHandler& handler, cmcCellObj& cell, void* window) {
    cmcCellCapsule request;
    request.window = window;
    request.cell = &cell;
    // RK_Enter is sent as the key; no text or command is set.
    request.key = RK_Enter;
    handler.Handle(request, false);
}

}  // namespace klr
