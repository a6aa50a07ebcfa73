// Which list each indexed cell addresses.
#include "sheets/list_bounds.h"

namespace klr {

std::uint32_t ListCategoryOfCell(std::int32_t id) {
    // Several cell ids share one list. The conversation ids fall through to a range test in the
    // default case.
    switch (id) {
    case CL_Person_CRangeInd_Min:
    case CL_Person_CRangeInd_Max: return CT_CRange_I;
    case CL_Person_CRangeGrp_Min:
    case CL_Person_CRangeGrp_Max: return CT_CRange_G;
    case CL_Pers5digit_No:
    case CL_Pers5digit_chars:
    case CL_Pers5digit_pfix:
    case CL_Pers5digit_fin: return CT_5Digit;
    case CL_SelGrp_Number:
    case CL_SelGrp_Text: return CT_SelGrp;
    case CL_DirM_ChNo:
    case CL_DirM_Number:
    case CL_DirM_Text: return CT_DirM;
    case CL_CallSC_Query:
    case CL_CallSC_Text: return CT_StCall;
    case CL_CallGroup_No:
    case CL_CallGroup_Number: return CT_Groups;
    case CL_HuntNNo:
    case CL_HuntNCh: return CT_HuntCh;
    case CL_Ndd_No:
    case CL_Ndd_Length:
    case CL_Ndd_Value:
    case CL_Ndd_Prio: return CT_PrefNdd;
    case CL_Aad_No:
    case CL_Aad_Type:
    case CL_Aad_Value: return CT_Aad;
    case CL_NetBlock_FreqCH:
    case CL_NetBlock_FreqRx:
    case CL_NetBlock_FreqTx:
    case CL_NetBlock_FreqStep: return CT_BlockFreq;
    case CL_Scrm_Code:
    case CL_ScrmSel: return CT_Scrm;
    case CL_DtmfCode: return CT_Dtmf;
    case CL_Pcg: return CT_CEdit;
    // Any id from CL_PersConv_FreqRx through CL_PersConv_ScanTag, both ends included, maps to
    // CT_Conv; other ids get CT_Null.
    default: return id >= CL_PersConv_FreqRx && id <= CL_PersConv_ScanTag ? CT_Conv : CT_Null;
    }
}

namespace {

// Lists without a category: the bound is named after the cell.
int EntriesOfIdOnly(std::int32_t id) {
    switch (id) {
    case CL_Key_Trunk:
    case CL_Key_Conve: return kKeyAssignments;
    case CL_CloneInfo_Comment: return 2;
    // 0 means the id has no list of its own.
    default: return 0;
    }
}

// A list with no entries never breaks. With 6 entries, indexes 0 to 5 fit, and -1 or 6 break.
bool Breaks(int entries, int index) { return entries > 0 && (index < 0 || index >= entries); }

}  // namespace

std::optional<ListBound> BrokenListBound(std::uint32_t category, std::int32_t id, int index) {
    // The category asked in is checked first, then the list the id addresses, and the first break
    // is returned. CL_Ndd_Value with index 4 breaks CT_PrefNdd's 4 entries.
    for (std::uint32_t list : {category, ListCategoryOfCell(id)}) {
        if (Breaks(ListEntries(list), index)) return ListBound{CategoryName(list), ListEntries(list)};
    }
    if (Breaks(EntriesOfIdOnly(id), index)) return ListBound{CellName(id), EntriesOfIdOnly(id)};
    return std::nullopt;
}

}  // namespace klr
