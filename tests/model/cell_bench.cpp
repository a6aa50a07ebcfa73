// The bench's overlay and its requests.
#include "tests/model/cell_bench.h"

#include <fstream>
#include <sstream>

namespace klr::test {

// Model texts that every bench loads. They come after the caller's extra sections and the input
// notes read from disk.
const char* const kModelOverlay =
    "#GI_Sys_AppTitle\nKL-R52M Cloning Software\n"
    "#GI_AppInd_TimerOff\nOff\n"
    "#GI_AppInd_TimerOff2\n (Off)\n"
    "#GI_AppInd_CpsOnly\n(CPS only)\n"
    "#GI_AppInd_MptOnly\n(MPT only)\n"
    "#GI_AppInd_OutofCh\n<new>\n-\n"
    "#GI_AppInd_NoQuery\n(no query)\n"
    "#GI_AppInd_CLIM_NoLimit\nNo limit\n"
    "#GI_AppInd_ScrmCodeOff\n (Off)\n"
    "#GI_AppMess_Conv_Delete\nDelete this channel?\n"
    "#GI_AppMess_Conv_Overflow\nThe last channel will be lost.\n"
    "#GI_AppMess_HuntCh_Delete\nDelete this hunt channel?\n"
    "#GI_AppMess_Groups_Delete\nDelete this group?\n"
    "#GI_AppMess_5Digit_Delete\nDelete this code?\n"
    "#GI_AppMess_Aad_Delete\nDelete this address?\n"
    "#GI_AppMess_Ndd_Delete\nDelete this NDD?\n"
    "#GI_AppMess_BlockFreq_Delete\nDelete this block?\n"
    "#GI_AppMess_CRange_Delete\nDelete this range?\n"
    "#GI_AppMess_SelGroup_Delete\nDelete this group?\n"
    "#GI_AppMess_Call_Memory_Delete\nDelete this memory?\n"
    "#GI_AppMess_Dtmf_Delete\nDelete this DTMF code?\n"
    "#GI_AppMess_Confirm_CEdit_Delete\nDelete this character?\n"
    "#GI_AppMess_Confirm_CpsFleet\nChanging the fleet classes renumbers every CPS number.\n"
    "#GI_AppItem_Ctcss\n67.0,71.9,74.4\n74.7,77.0\n"
    "#GI_Sheet_Sel_Ctcss_BasicCell\n{S}\n"
    "#GI_Sheet_Sel_Ctcss_Cells\n"
    "{(%Flex0[52])}Off|{(%Flex0[0])}67.0|{(%Flex0[1])}71.9\n"
    "{(%Flex0[2])}74.4|{(%Flex0[3])}74.7|{(%Flex0[4])}77.0|{(%FlexDtcs)}DTCS\n"
    "#GI_Sheet_Sel_Misc_Enable_BasicCell\n{S}\n"
    "#GI_Sheet_Sel_Misc_Enable_Cells\n{(%Flex0[0])}Disable\n{(%Flex0[1])}Enable\n"
    "#GI_Sheet_Sel_Ch_Nar_BasicCell\n{S}\n"
    "#GI_Sheet_Sel_Ch_Nar_Cells\n{(%Flex0[0])}Wide|{(%Flex0[1])}Narrow\n"
    "#GI_Sheet_Sel_Query_BasicCell\n{S}\n"
    "#GI_Sheet_Sel_Query_Cells\n{(%Flex0[0])}Query|{(%Flex0[1])}-\n"
    "#GI_Sheet_Sel_Map27Baud_BasicCell\n{S}\n"
    "#GI_Sheet_Sel_Map27Baud_Cells\n"
    "{(%Flex0[1200])}1200|{(%Flex0[9600]:9600 bps)}9600\n{(%Flex0[19200])}19200\n"
    "#End_Of_Ovl\n";

namespace {

// The program's own texts of refused and limited input, so the tests read what users read.
std::string InputNoteTexts() {
    // The path is fixed when the code is compiled. If the file cannot be read, the insertion
    // copies nothing and the function returns an empty string, so the bench loads without the
    // input notes.
    std::ifstream in(KLR_SOURCE_DIR "/data/overlay/60_input_notes.ovl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The caller's extra text comes first in the overlay. The handler works on the bench's app state
// and records its dialog requests in dialogs.
CellBench::CellBench(const std::string& extra)
    : overlay(extra + InputNoteTexts() + kModelOverlay), handler(app, &dialogs) {}

// Send points the request at the answer's cell. Only interactive requests get the grid and a
// repaint callback, which ORs every requested flag into the answer. The copy kept in the answer
// has cell and owner cleared, because those point at the answer's own cell and at callers' locals,
// which may not outlive the return.
Answer CellBench::Send(std::uint32_t category, int id, int index, cmcCellCapsule& rq, bool interactive) {
    Answer a;
    a.cell.category = category;
    a.cell.id = id;
    a.cell.index = index;
    rq.cell = &a.cell;
    if (interactive) {
        rq.grid = &grid;
        rq.repaint = [&a](const cmcCellCapsule&, int flags) { a.repaint |= flags; };
    }
    a.result = handler.Handle(rq, interactive);
    a.text = rq.outText;
    a.warning = rq.warning;
    a.rq = rq;
    a.rq.cell = nullptr;
    a.rq.owner = nullptr;
    return a;
}

// A non-interactive request has no grid or repaint callback, so it only produces the cell's text
// and warning.
Answer CellBench::Show(std::uint32_t category, int id, int index) {
    cmcCellCapsule rq;
    return Send(category, id, index, rq, false);
}

Answer CellBench::Key(std::uint32_t category, int id, int index, int key) {
    cmcCellCapsule rq;
    rq.key = key;
    return Send(category, id, index, rq, true);
}

// The text arrives as if committed from the editor, in text input mode.
Answer CellBench::Commit(std::uint32_t category, int id, int index, const std::string& text) {
    cmcCellCapsule rq;
    rq.inText = text;
    rq.inputMode = InputMode::Text;
    return Send(category, id, index, rq, true);
}

Answer CellBench::Command(std::uint32_t category, int id, int index, int command) {
    cmcCellCapsule rq;
    rq.command = command;
    return Send(category, id, index, rq, true);
}

// The picked row travels as the owner's cell: its id is the list's cell id and its index is the
// row picked.
Answer CellBench::Pick(std::uint32_t category, int id, int index, int pickedId, int pickedIndex) {
    cmcCellObj picked;
    picked.id = pickedId;
    picked.index = pickedIndex;
    cmcCellCapsule owner;
    owner.cell = &picked;
    cmcCellCapsule rq;
    rq.owner = &owner;
    rq.inputMode = InputMode::Pick;
    return Send(category, id, index, rq, true);
}

// This query asks about a popup menu item, with the current cell as owner. It bypasses Send and
// returns the state the handler writes into the item.
std::uint8_t CellBench::MenuState(std::uint32_t category, int id, int index, int menuId) {
    cmcCellObj current;
    current.category = category;
    current.id = id;
    current.index = index;
    cmcCellCapsule owner;
    owner.cell = &current;
    cmcCellObj item;
    item.category = CT_PopupMenu;
    item.id = menuId;
    cmcCellCapsule rq;
    rq.cell = &item;
    rq.owner = &owner;
    handler.Handle(rq, false);
    return item.state;
}

}  // namespace klr::test
