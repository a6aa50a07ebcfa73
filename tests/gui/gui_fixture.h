// Shared pieces of the widget tests: the application object and a tiny cell handler that keeps
// cell values in maps, opens the editor and selection lists, and answers menu-state queries.
#pragma once

#include <QApplication>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gui/flector.h"
#include "sheets/cell_handler.h"
#include "sheets/cell_obj.h"
#include "sheets/selection_list.h"
#include "texts/overlay_texts.h"

namespace klr::test {

// Never destroyed: a QApplication torn down among the static destructors crashes at exit.
inline QApplication& App() {
    // QApplication keeps references to argc and argv for its whole life, so they are static rather
    // than locals that would dangle once App returns.
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Text cells: CL_PersConv_FreqRx and CL_PersConv_ToneRx. Choice cells: CL_PersConv_Nar, whose
// values come from list kChoiceList. Menu cells answer from the state sets.
class FixtureHandler : public CellHandler {
public:
    static constexpr const char* kChoiceList = "GI_Sheet_Sel_T";

    explicit FixtureHandler(cmcGTex& texts) : texts_(texts) {}

    struct Input {
        int id;
        int index;
        int key;
        int command;
        InputMode mode;
        std::string inText;
    };
    std::vector<Input> inputs;
    // Text by (id, index). operator[] in Handle inserts an empty string, so a cell never set shows
    // and edits as empty.
    std::map<std::pair<int, int>, std::string> text;
    // Chosen entry per cell index. A cell never picked reads as entry 0.
    std::map<int, int> choice;
    std::set<std::pair<int, int>> warnings;
    std::map<std::pair<int, int>, std::string> warningTexts;  // why a warned cell warns
    std::set<int> checked;
    std::set<int> hidden;
    std::set<int> disabled;
    std::vector<const cmcCellCapsule*> stateOwners;
    std::vector<int> menuClicks;
    cuiFlector* lastList = nullptr;

    // Dispatches three ways: a request with a canvas is a display; a non-interactive one is a menu
    // click on Enter, otherwise a menu-state query; an interactive one is an edit.
    HandleResult Handle(cmcCellCapsule& rq, bool interactive) override {
        cmcCellObj& cell = *rq.cell;
        const std::pair<int, int> key{cell.id, cell.index};
        if (rq.canvas) {  // display
            if (cell.id == Flex0) {
                // Flex0 cells, the entries of an open selection list, show their parameter when
                // set and fall back to the caption.
                rq.outText = cell.parameter ? *cell.parameter : cell.Caption();
            } else if (cell.id == CL_PersConv_Nar) {
                // An entry missing from kChoiceList shows as "---".
                rq.outText = SelectionText(texts_, kChoiceList, choice[cell.index]).value_or("---");
            } else {
                rq.outText = text[key];
            }
            rq.warning = warnings.count(key) > 0;
            if (rq.warning && warningTexts.count(key)) rq.warningText = warningTexts[key];
            return HandleResult::None;
        }
        if (!interactive) {
            if (rq.key == RK_Enter) {
                menuClicks.push_back(cell.id);
                return HandleResult::None;
            }
            stateOwners.push_back(rq.owner);
            // Bits are only ORed in, never cleared, so a cell keeps whatever state it arrived
            // with.
            if (checked.count(cell.id)) cell.state |= kStateChecked;
            if (hidden.count(cell.id)) cell.state |= kStateHidden;
            if (disabled.count(cell.id)) cell.state |= kStateDisabled;
            return HandleResult::None;
        }
        inputs.push_back({cell.id, cell.index, rq.key, rq.command, rq.inputMode, rq.inText});
        // A pick arrives with the list entry as owner: picking entry 2 sets choice[cell.index] to
        // 2.
        if (rq.inputMode == InputMode::Pick && rq.owner && rq.owner->cell && rq.owner->cell->id == Flex0) {
            choice[cell.index] = rq.owner->cell->index;
            if (rq.repaint) rq.repaint(rq, kRepaintSameIdIndex);
            return HandleResult::None;
        }
        if (rq.inputMode == InputMode::Text) {
            text[key] = rq.inText;
            if (rq.repaint) rq.repaint(rq, kRepaintSameIdIndex);
            return HandleResult::None;
        }
        if (cell.id == CL_PersConv_Nar && rq.key == RK_Enter) {
            // Opens the list with the current choice preselected; Handled reports that the key was
            // consumed.
            lastList = cuiFlector::Open(rq, texts_, kChoiceList, choice[cell.index], this);
            return HandleResult::Handled;
        }
        // Enter edits the whole value selected: for "145.5", selStart 0 and selLength 5.
        if (rq.key == RK_Enter) {
            rq.outText = text[key];
            rq.selStart = 0;
            rq.selLength = static_cast<int>(rq.outText.size());
            return HandleResult::OpenEditor;
        }
        // A printable ASCII key starts the editor holding just that character, with selStart 1.
        if (rq.key >= 32 && rq.key <= 126) {
            rq.outText = std::string(1, static_cast<char>(rq.key));
            rq.selStart = 1;
            return HandleResult::OpenEditor;
        }
        return HandleResult::None;
    }

private:
    // Held by reference, so the texts must outlive the handler.
    cmcGTex& texts_;
};

}  // namespace klr::test
