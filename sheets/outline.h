// Outlines of the tree, the menus and the toolbars: one cell per body line with its depth,
// plus the tree's filters and warning marks and the menu-state query, all without widgets.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sheets/cell_handler.h"
#include "sheets/cell_obj.h"

namespace klr {

class cmcGTex;

enum class OutlineKind { Tree, Menu, ToolBar };

class cmcOutline {
public:
    struct Entry {
        int depth;
        int parent;  // entry index of the parent node; -1 at the top level
        std::unique_ptr<cmcCellObj> cell;
    };

    // Reads "<name>_BasicCell" and "<name>_Body". Tree and menu lines are an indentation, "+"
    // and a cell specification (depth = characters before the "+", at most one deeper than the
    // line before); toolbar lines are plain specifications at depth 0.
    cmcOutline(cmcGTex& texts, const std::string& name, OutlineKind kind);
    // Cells point at the outline's basic cell: the outline stays where it was built.
    cmcOutline(const cmcOutline&) = delete;
    cmcOutline& operator=(const cmcOutline&) = delete;

    const cmcCellObj& BasicCell() const { return basic_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    int Size() const { return static_cast<int>(entries_.size()); }
    cmcCellObj& Cell(int i) { return *entries_[static_cast<size_t>(i)].cell; }
    const std::string& Name() const { return name_; }

    // Removes every entry whose cell has Flag n (0..3, state bit n+2) set, with its children.
    // Returns whether anything was removed.
    bool RemoveFlagged(int flag);
    // The tree filter: maker pages (Flag 0) unless in maker mode, CPS-only pages (Flag 1) in
    // model MPT, MPT-only pages (Flag 2) in model CPS.
    void FilterTree(bool makerMode, bool modelCps);
    // Per entry: whether it shows the warning overlay. An entry is marked when its parameter is
    // one of the sheets, or when it is collapsed and any entry below it is one of them.
    std::vector<bool> WarningMarks(const std::set<std::string>& sheets,
                                   const std::vector<bool>& expanded) const;
    // Children of entry i (or the top-level entries for -1), in order.
    std::vector<int> Children(int i) const;

private:
    bool Below(int node, const std::set<std::string>& sheets) const;

    std::string name_;
    cmcCellObj basic_;
    std::vector<Entry> entries_;
};

// A menu item's or toolbar button's state as the handler reports it.
struct MenuItemState {
    bool checked = false;
    bool hidden = false;
    bool disabled = false;
    std::optional<std::string> caption;  // a replacement caption (state bit 5)
    std::string reason;                  // why a disabled item cannot be chosen; shown as its tooltip
};

// The menu-state query: clears the cell's state bits 2..5, asks the handler (not interactive),
// and reads the bits back (and, from the request's outText, why an item is disabled). owner is
// the grid's current cell's request for context menus.
MenuItemState QueryMenuState(CellHandler& handler, cmcCellObj& cell, const cmcCellCapsule* owner = nullptr,
                             void* window = nullptr);

// A menu click or toolbar press: key 13 to the item's cell, not interactive.
void SendMenuClick(CellHandler& handler, cmcCellObj& cell, void* window = nullptr);

}  // namespace klr
