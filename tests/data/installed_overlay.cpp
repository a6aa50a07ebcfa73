/*
 * Loads the installed overlay texts for the data tests and reads entries, outlines, tree nodes and
 * built sheets from them. The constructor opens KLR52M.OVL from the binary directory and makes it
 * the current text set; the destructor sets the current text set back to null, so it does not
 * outlive the object. Lines feeds Outline, Outline feeds TreeNodes, and BuildSheet builds a
 * cuiSheet from the same texts. ThrowingUi registers itself as the UI services for its lifetime
 * and turns each fatal report into a FatalFault.
 */
#include "tests/data/installed_overlay.h"

#include "sheets/cell_spec.h"
#include "sheets/sheet.h"
#include "tests/support/temp_dir.h"

namespace klr::test {

ThrowingUi::ThrowingUi() { SetUi(this); }
ThrowingUi::~ThrowingUi() { SetUi(nullptr); }

void ThrowingUi::ShowFatal(const std::string& title, const std::string& text) {
    (void)title;
    // The title is dropped and only the text goes into the exception, which is what the tests
    // print through what().
    throw FatalFault(text);
}

InstalledOverlay::InstalledOverlay() : texts_(std::make_unique<cmcGTex>(BinDir() + "KLR52M.OVL")) {
    cmcGTex::SetCurrent(texts_.get());
}

InstalledOverlay::~InstalledOverlay() { cmcGTex::SetCurrent(nullptr); }

std::vector<std::string> InstalledOverlay::Lines(const std::string& index) {
    std::vector<std::string> out;
    // Reads numbered lines until one starts with '#', the next index line. Empty lines do not stop
    // the loop, so an entry may hold blank lines.
    for (int k = 0;; ++k) {
        std::string line = texts_->GetText(index, k);
        if (!line.empty() && line[0] == '#') break;
        out.push_back(line);
    }
    return out;
}

std::vector<OutlineEntry> InstalledOverlay::Outline(const std::string& name, bool withDepth) {
    cmcCellObj basic;
    // The basic cell is parsed once, and each entry is parsed with it as parent, so the spec
    // parser can consult it for each entry.
    ParseCellSpec(basic, texts_->GetText(name + "_BasicCell", 0), nullptr);
    std::vector<OutlineEntry> out;
    int previousDepth = -1;
    for (const std::string& line : Lines(name + "_Body")) {
        OutlineEntry e;
        std::string spec = line;
        if (withDepth) {
            // The depth is the count of characters before '+': "  +Spec" gives depth 2 and spec
            // "Spec". A line without '+' gets an empty spec and depth 0. A depth is clamped to one
            // more than the previous, so 0 followed by 3 becomes 1.
            size_t plus = line.find('+');
            spec = plus == std::string::npos ? "" : line.substr(plus + 1);
            int depth = plus == std::string::npos ? 0 : static_cast<int>(plus);
            if (depth > previousDepth + 1) depth = previousDepth + 1;
            e.depth = previousDepth = depth;
        }
        e.cell.parent = &basic;
        ParseCellSpec(e.cell, spec, nullptr);
        // basic is local to this call, so parsed cells must not keep a pointer to it once they are
        // returned.
        e.cell.parent = nullptr;
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<OutlineEntry> InstalledOverlay::TreeNodes(bool cps, bool maker) {
    std::vector<OutlineEntry> out;
    int removedBelow = -1;  // depth of a removed node whose children go with it
    for (OutlineEntry& e : Outline("GI_Tree_Main", true)) {
        // Entries deeper than a removed node are skipped with it. The first entry at the same or a
        // shallower depth ends the skip and is then tested itself.
        if (removedBelow >= 0 && e.depth > removedBelow) continue;
        removedBelow = -1;
        // Checked nodes stay only in maker mode, Hidden nodes only for CPS, and Disabled nodes
        // only for MPT.
        bool remove = (!maker && e.cell.Checked()) || (!cps && e.cell.Hidden()) || (cps && e.cell.Disabled());
        if (remove) {
            removedBelow = e.depth;
            continue;
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<PlacedCell> InstalledOverlay::BuildSheet(const std::string& name, bool listMode) {
    // No parent window and position 0,0: the sheet is built only to read its cells.
    cuiSheet sheet(nullptr, 0, 0, *texts_, name);
    sheet.SetListMode(listMode);
    sheet.Show();
    std::vector<PlacedCell> cells;
    for (int r = 0; r < sheet.RowCount(); ++r) {
        for (int c = 0; c < sheet.ColCount(); ++c) {
            const cmcCellObj& cell = sheet.Cell(c, r);
            // Only cells with an id are recorded; the category is narrowed to int32.
            if (cell.HasId())
                cells.push_back({name, static_cast<std::int32_t>(cell.category), cell.id, cell.index});
        }
    }
    return cells;
}

}  // namespace klr::test
