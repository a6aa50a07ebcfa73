// Sheets reached by the tree, cell identities, and input sent as the grid sends it.
#include "shell/cell_input.h"

#include <cstdlib>

#include "sheets/cell_names.h"
#include "sheets/list_bounds.h"
#include "sheets/outline.h"
#include "texts/overlay_texts.h"

namespace klr {

// Builds the main tree for the current text set, filtered by maker and cps. For each CallSheet
// node with a non-empty parameter it keeps that sheet name and the node's caption, in tree order,
// so index k of names_ and titles_ always describes one node. No sheet is built here.
ReachableSheets::ReachableSheets(CellHandler& handler, bool maker, bool cps) : handler_(handler) {
    cmcOutline tree(cmcGTex::Current(), "GI_Tree_Main", OutlineKind::Tree);
    tree.FilterTree(maker, cps);
    for (const cmcOutline::Entry& node : tree.Entries()) {
        const cmcCellObj& cell = *node.cell;
        if (cell.id == CallSheet && cell.parameter && !cell.parameter->empty()) {
            names_.push_back(*cell.parameter);
            titles_.push_back(cell.Caption());
        }
    }
}

// Linear search in tree order. Either the name or the title matching at index k returns names_[k],
// so a title is turned into its sheet name. The first of two nodes sharing a title wins.
std::string ReachableSheets::SheetNamed(const std::string& nameOrTitle) const {
    for (size_t k = 0; k < names_.size(); ++k) {
        if (names_[k] == nameOrTitle || titles_[k] == nameOrTitle) return names_[k];
    }
    return "";
}

// operator[] inserts an empty pointer for a new name, so each sheet is created, given the handler
// and a no-op sleep, and shown once only. References to a sheet stay valid while this object
// lives, because map nodes do not move.
cuiSheet& ReachableSheets::Sheet(const std::string& name) {
    auto& slot = sheets_[name];
    if (!slot) {
        slot = std::make_unique<cuiSheet>(nullptr, 0, 0, cmcGTex::Current(), name);
        slot->SetHandler(&handler_);
        slot->SetSleep([](int) {});
        slot->Show();
    }
    return *slot;
}

// Builds every reachable sheet as it searches, in tree order, then row by row and column by
// column; the first selectable match wins. col and row are written only on a match.
cuiSheet* ReachableSheets::Find(std::uint32_t category, int id, int index, int& col, int& row) {
    for (const std::string& name : names_) {
        cuiSheet& sheet = Sheet(name);
        for (int r = 0; r < sheet.RowCount(); ++r) {
            for (int c = 0; c < sheet.ColCount(); ++c) {
                const cmcCellObj& cell = sheet.Cell(c, r);
                // A bare cell name (no category given) names a settings cell of a sheet.
                bool sameCategory =
                    cell.category == category || (category == CT_Null && cell.category == CT_None);
                if (cell.Selectable() && sameCategory && cell.id == id && cell.index == index) {
                    col = c;
                    row = r;
                    return &sheet;
                }
            }
        }
    }
    return nullptr;
}

namespace {

// A cell no sheet shows (or asked under the other model): the request alone, repeat keys
// followed on the cell the handler names.
void DirectRequest(CellHandler& handler, const CellInput& input) {
    // The request works on a local cell built from the input's identity, not on a sheet's cell.
    cmcCellObj cell;
    cell.category = input.category;
    cell.id = input.id;
    cell.index = input.index;
    int key = input.key;
    // Each round follows the handler's repeatKey, so a handler that keeps asking for repeats stops
    // after 64 requests.
    for (int round = 0; round < 64; ++round) {
        cmcCellCapsule request;
        request.cell = &cell;
        request.key = key;
        // Only the first round carries the context command and the typed text; later rounds are
        // plain presses of the repeat key.
        request.command = round == 0 ? input.command : 0;
        if (round == 0 && input.text) {
            request.inText = *input.text;
            request.inputMode = InputMode::Text;
            // Typed text replaces the key on the first round: key 0, with the text in Text input
            // mode.
            request.key = 0;
        }
        handler.Handle(request, true);
        // A jump moves the remaining repeat rounds onto the cell the handler names.
        if (request.jump) {
            cell.category = static_cast<std::uint32_t>(request.jumpCategory);
            cell.id = request.jumpId;
            cell.index = request.jumpIndex;
        }
        if (!request.repeatKey) return;
        key = request.repeatKey;
    }
}

}  // namespace

// On a sheet, the cell becomes current and the sheet's input loop handles the key, command or text
// as the grid would. An editor left open is then cancelled, so no edit is pending for the next
// Send. When no reachable sheet shows the cell, the handler gets the request alone.
void ReachableSheets::Send(const CellInput& input) {
    int col = 0;
    int row = 0;
    if (cuiSheet* sheet = Find(input.category, input.id, input.index, col, row)) {
        sheet->Grid().SetCurrent(col, row);
        sheet->InputLoop(col, row, input.key, input.command, input.text ? &*input.text : nullptr);
        if (sheet->Grid().EditorOpen()) sheet->CancelEdit();
    } else {
        DirectRequest(handler_, input);
    }
}

// Accepts an optional "Category." prefix, a cell name, and an optional "[n]" that must end the
// text. category defaults to CT_None and index to 0; id is written only for a known name. Example:
// "CT_Conv.CL_PersConv_FreqRx[3]" gives "CT_Conv", then index 3, then the name
// "CL_PersConv_FreqRx".
std::string ReadCellIdentity(const std::string& text, std::uint32_t& category, int& id, int& index) {
    std::string rest = text;
    category = CT_None;
    index = 0;
    if (size_t dot = rest.find('.'); dot != std::string::npos) {
        std::string name = rest.substr(0, dot);
        rest = rest.substr(dot + 1);
        bool found = false;
        // The loop does not stop at a match, so if two categories shared a name the last one would
        // win.
        for (std::uint32_t c = 0; c < kCategoryCount; ++c) {
            if (name == CategoryName(c)) {
                category = c;
                found = true;
            }
        }
        if (!found) return "unknown category '" + name + "'";
    }
    if (size_t open = rest.find('['); open != std::string::npos) {
        size_t close = rest.find(']', open);
        std::string number =
            rest.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        char* end = nullptr;
        long v = std::strtol(number.c_str(), &end, 10);
        // Rejects empty digits, trailing characters such as "3a", a missing or non-final ']' (so
        // "x[5]y" fails), negatives and values above 9999.
        if (number.empty() || *end != '\0' || close != rest.size() - 1 || v < 0 || v > 9999)
            return "bad index in '" + text + "'";
        index = static_cast<int>(v);
        rest = rest.substr(0, open);
    }
    for (int k = 0; k < kCellNameCount; ++k) {
        if (rest == CellName(k)) {
            id = k;
            // A cell of a record list named without its list is asked in it, as its page asks it;
            // other cells of a list without a category given are asked in no category.
            if (category == CT_None) {
                const std::uint32_t list = ListCategoryOfCell(k);
                category = RecordKindOf(list) != 0 ? list : CT_Null;
            }
            // The message gives the valid span; a list of 8 entries reads "has 8 entries (0 to
            // 7)".
            if (auto bound = BrokenListBound(category, id, index)) {
                return bound->name + " has " + std::to_string(bound->entries) + " entries (0 to " +
                       std::to_string(bound->entries - 1) + "); '" + text + "' is outside it";
            }
            return "";
        }
    }
    return "unknown cell '" + rest + "'";
}

// A display request (false) with no key. The result is whatever the handler writes into outText,
// or empty if it writes nothing.
std::string CellDisplayText(CellHandler& handler, std::uint32_t category, int id, int index) {
    cmcCellObj cell;
    cell.category = category;
    cell.id = id;
    cell.index = index;
    cmcCellCapsule request;
    request.cell = &cell;
    handler.Handle(request, false);
    return request.outText;
}

}  // namespace klr
