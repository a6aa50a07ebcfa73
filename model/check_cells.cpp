// Check cells: each summarises the warnings of the cells it watches.
#include "model/active_cell.h"
#include "model/cell_steps.h"
#include "model/dialled_number.h"
#include "model/unit_number.h"

namespace klr {

namespace {

// One group of cells to query: the category and id are passed to CheckQuery unchanged, and count
// says how many indexes from 0 are asked.
struct Watched {
    std::uint32_t category;
    int id;
    int count;  // indexes 0..count-1
};

// The search stops at the first index that reports a warning. Example: {CT_5Digit,
// CL_Pers5digit_fin, 40} asks indexes 0 to 39 at most.
bool AnyWarning(indActiveCell& h, std::initializer_list<Watched> cells) {
    for (const Watched& w : cells) {
        for (int i = 0; i < w.count; ++i) {
            if (h.CheckQuery(w.category, w.id, i)) return true;
        }
    }
    return false;
}

// kNone is used as the category for cells that stand alone rather than in an indexed list.
constexpr std::uint32_t kNone = CT_Null;

// This check reads the image itself rather than the warnings of other cells. Entry i starts at
// 2492 + 31 * i, the same place and size as the selective group list in conform.cpp, and its
// dialled digits start 12 bytes in. Star and hash are not allowed here, and the scheme follows the
// model type.
bool SelectiveGroupError(CellCall& c) {
    for (int i = 0; i < 16; ++i) {
        // Decoded on a copy: a check never changes the image.
        std::uint8_t digits[16];
        for (int k = 0; k < 16; ++k) digits[k] = c.m.GetByte(2492 + 31 * i + 12 + k);
        if (!DecodeDialled(digits, false, c.Cps() ? kSchemeCps : kSchemeMpt, c.m).valid) return true;
    }
    return false;
}

}  // namespace

// Returns false for ids it does not handle, leaving c.rq untouched so another step can take the
// cell. For a handled id, the warning flag is always overwritten, which also clears an old
// warning.
bool CheckCellStep(CellCall& c, indActiveCell& h) {
    const bool cps = c.Cps();
    bool warn = false;
    switch (c.Id()) {
    case CL_Check_Person_Identity_Cps:
        // Checks for one numbering scheme short-circuit to false in the other scheme, so their
        // warning is cleared without any query being made.
        warn = cps && AnyWarning(h, {{kNone, CL_Person_OwnNumber_Cps, 1},
                                     {kNone, CL_Person_DefaultIndFleet, 1},
                                     {kNone, CL_Person_DefaultGrpFleet, 1}});
        break;
    case CL_Check_Person_Identity_Mpt:
        warn = !cps && AnyWarning(h, {{kNone, CL_Person_OwnNumber_Mpt, 1},
                                      {kNone, CL_Person_FleetInd, 1},
                                      {kNone, CL_Person_LastInd, 1},
                                      {kNone, CL_Person_FleetGrp, 1},
                                      {kNone, CL_Person_LastGrp, 1}});
        break;
    case CL_Check_Person_CallRange_Mpt:
        warn = !cps && AnyWarning(h, {{kNone, CL_Person_FleetInd, 1}, {kNone, CL_Person_FleetGrp, 1}});
        break;
    case CL_Check_Person_CallRange_Cps:
        // Each of the six ranges has a minimum and a maximum cell, and both are watched.
        warn = cps && AnyWarning(h, {{CT_CRange_I, CL_Person_CRangeInd_Min, 6},
                                     {CT_CRange_I, CL_Person_CRangeInd_Max, 6},
                                     {CT_CRange_G, CL_Person_CRangeGrp_Min, 6},
                                     {CT_CRange_G, CL_Person_CRangeGrp_Max, 6}});
        break;
    case CL_Check_Person_5Digit_Mpt:
        warn = !cps && AnyWarning(h, {{CT_5Digit, CL_Pers5digit_fin, 40}});
        break;
    case CL_Check_SelGrp_Error: warn = SelectiveGroupError(c); break;
    case CL_Check_Call_Group: warn = AnyWarning(h, {{CT_Groups, CL_CallGroup_Number, 16}}); break;
    case CL_Check_Call_Option:
        warn = AnyWarning(h, {{kNone, CL_CallOp_DespatcherNumber, 1}, {kNone, CL_CallOp_SdmNumber, 1}});
        break;
    case CL_Check_Call_Emergency: warn = AnyWarning(h, {{kNone, CL_CallEmer_EmergencyNumber, 1}}); break;
    case CL_Check_Network_BlockFreq:
        warn = AnyWarning(h, {{CT_BlockFreq, CL_NetBlock_FreqCH, 40},
                              {CT_BlockFreq, CL_NetBlock_FreqRx, 40},
                              {CT_BlockFreq, CL_NetBlock_FreqTx, 40}});
        break;
    case CL_Check_Network_AAD: warn = AnyWarning(h, {{CT_Aad, CL_Aad_Value, 100}}); break;
    case CL_Check_Hunt_Normal: warn = AnyWarning(h, {{CT_HuntCh, CL_HuntNCh, 40}}); break;
    case CL_Check_Hunt_Pref:
        warn = AnyWarning(h, {{CT_PrefNdd, CL_Ndd_Length, 4}, {CT_PrefNdd, CL_Ndd_Value, 4}});
        break;
    case CL_Check_Conv_Band:
        warn = AnyWarning(h, {{CT_Conv, CL_PersConv_FreqRx, 32}, {CT_Conv, CL_PersConv_FreqTx, 32}});
        break;
    case CL_Check_SetMode_Scrm: warn = AnyWarning(h, {{kNone, CL_Set_Scrambler, 1}}); break;
    // Unknown ids leave c.rq.warning as it was.
    default: return false;
    }
    c.rq.warning = warn;
    return true;
}

}  // namespace klr
