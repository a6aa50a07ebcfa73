// The cell step: command cells to the controller, check, menu and clone-information cells,
// then the cell maps with the model-only rule; cells without behaviour leave outputs empty.
#include <array>

#include "model/active_cell.h"
#include "model/cell_steps.h"
#include "model/cell_table.h"
#include "model/number_text.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

bool WithoutBehaviour(int id) {
    switch (id) {
    case CL_Null:
    case CL_Menu_Debug_Compare:
    case CallSheet:
    case CL_CloneInfo_Model:
    case CL_PMenu_Edit:
    case CL_PMenu_Copy:
    case CL_PMenu_Clear:
    case CL_PMenu_Insert:
    case CL_CallEmer_EmergencyCallEnable:
    case CL_NetId_SILLength:
    case CL_NetId_PowerONRegistration:
    case CL_TE_TD:
    case CL_Comm_Password:
    case CL_None: return true;
    default: return id >= CL_CallEmer_EmergencySWEnable && id <= CL_CallEmer_BeepLed;
    }
}

}  // namespace

const CellRow* FindCellRow(int id) {
    static const std::array<const CellRow*, kCellNameCount> table = [] {
        std::array<const CellRow*, kCellNameCount> t{};
        for (auto group : {ChannelCells(), PersonalCells(), CallCells(), NetworkCells(), SettingCells()}) {
            for (const CellRow& row : group) t[static_cast<size_t>(row.id)] = &row;
        }
        return t;
    }();
    return id >= 0 && id < kCellNameCount ? table[static_cast<size_t>(id)] : nullptr;
}

void CellStep(CellCall& c, indActiveCell& handler) {
    const int id = c.Id();
    // Every id after CL_None is a command added after the fixed order.
    if ((id >= CL_Menu_File_New && id <= CL_Help_Contents) || id > CL_None) {
        if (handler.Commands()) c.result = handler.Commands()->Command(c.rq);
        return;
    }
    if (CheckCellStep(c, handler) || MenuCellStep(c, handler) || CloneInfoCellStep(c)) return;
    if (const CellRow* row = FindCellRow(id)) {
        // Each numbering scheme's cells work only in their model; elsewhere they say so.
        if (row->model == ModelOnly::Cps && !c.Cps()) {
            c.Show(cmcGTex::Current().GetText("GI_AppInd_CpsOnly", 0));
            c.SetFontColour(kColourOlive);
            return;
        }
        if (row->model == ModelOnly::Mpt && c.Cps()) {
            c.Show(cmcGTex::Current().GetText("GI_AppInd_MptOnly", 0));
            c.SetFontColour(kColourOlive);
            return;
        }
        row->run(c);
        return;
    }
    if (WithoutBehaviour(id)) return;
    if (id == Flex0 || id == FlexDtcs) {
        c.rq.outText = c.Cell().Caption();
        return;
    }
    c.rq.outText = Format("%d *Yet*", id);
}

}  // namespace klr
