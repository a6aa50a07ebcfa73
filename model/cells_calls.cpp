// Display messages, call lists, call options and emergency calls.
#include <algorithm>

#include "model/cell_places.h"
#include "model/cell_table.h"
#include "model/choice_codec.h"
#include "model/dialled_number.h"
#include "model/digit_codecs.h"
#include "model/number_text.h"
#include "model/numbering_codecs.h"
#include "model/row_number_codec.h"
#include "model/text_codecs.h"
#include "model/unit_number.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// Image addresses of this page's tables. kGroupsCount is the byte just before the four-byte group
// entries at kGroups. kQueryStatus and kDynRegroup are single bytes that are read and written
// below.
constexpr int kUserChars = 224;
constexpr int kMessages = 4405;
constexpr int kSelGrp = 2492;
// kSelGrp and kDirM entries are 31 bytes each: a 12-byte text at offset 0 and dialled digits from
// offset 12. The kStCall texts are 12 bytes each.
constexpr int kDirM = 1748;
constexpr int kStCall = 2988;
constexpr int kQueryStatus = 182;
constexpr int kGroups = 3384;
constexpr int kGroupsCount = 3383;
constexpr int kDynRegroup = 3448;
// Address handed to MemberEitherCodec by all three option numbers; each passes its own shift (4, 2
// or 6).
constexpr int kCallKinds = 4397;

// Slot of each display message in the table of 51 twelve-code texts.
struct MessageSlot {
    int id;
    int slot;
};
// Slots 0, 18 and 21 belong to no cell here. A message's text starts at kMessages + 12 * slot; for
// example, CL_SysMes_OK at slot 3 starts at 4405 + 36 = 4441.
constexpr MessageSlot kMessageSlots[] = {
    {CL_SysMes_Killed_Cps, 1},   {CL_SysMes_Connected, 2},     {CL_SysMes_OK, 3},
    {CL_SysMes_Aborted, 4},      {CL_SysMes_Failed, 5},        {CL_SysMes_SystemBusy, 6},
    {CL_SysMes_NoReply, 7},      {CL_SysMes_Engaged, 8},       {CL_SysMes_CallBack, 9},
    {CL_SysMes_ClearDown, 10},   {CL_SysMes_Diverted, 11},     {CL_SysMes_Invalid, 12},
    {CL_SysMes_Rejected, 13},    {CL_SysMes_Cancelled, 14},    {CL_SysMes_Timeout, 15},
    {CL_SysMes_Calling, 16},     {CL_SysMes_Aborting, 17},     {CL_SysMes_Queued, 19},
    {CL_SysMes_Ringing, 20},     {CL_SysMes_Despatcher, 22},   {CL_SysMes_Queue, 23},
    {CL_SysMes_Low, 24},         {CL_SysMes_Timer, 25},        {CL_SysMes_Alerting, 26},
    {CL_SysMes_OverVoltage, 27}, {CL_SysMes_SystemWide, 28},   {CL_SysMes_Group, 29},
    {CL_SysMes_DynamicGrp, 30},  {CL_SysMes_InterFleet, 31},   {CL_SysMes_PABX, 32},
    {CL_SysMes_Telephone, 33},   {CL_SysMes_Password, 34},     {CL_SysMes_Ch, 35},
    {CL_SysMes_LowBattery, 36},  {CL_SysMes_Off, 37},          {CL_SysMes_On, 38},
    {CL_SysMes_Auto, 39},        {CL_SysMes_US_Backlight, 40}, {CL_SysMes_US_Ringer, 41},
    {CL_SysMes_US_Beep, 42},     {CL_SysMes_US_Contrast, 43},  {CL_SysMes_US_Squelch, 44},
    {CL_SysMes_US_Afmin, 45},    {CL_SysMes_US_Compander, 46}, {CL_SysMes_US_Micgain, 47},
    {CL_SysMes_US_Voxgain, 48},  {CL_SysMes_US_Voxdelay, 49},  {CL_SysMes_US_Scrambler, 50},
};

void DisplayMessage(CellCall& c) {
    // A linear scan. Each id appears once, so at most one codec runs, and an id that is not listed
    // leaves the cell's output untouched.
    for (const MessageSlot& s : kMessageSlots) {
        if (s.id == c.Id()) CharTextCodec(c, kMessages + 12 * s.slot, 12, kUserChars, true);
    }
}

void SelectiveGroupNumber(CellCall& c) {
    // The decoded prefix and ident sit at offsets 28..30 of the entry. For example, row 3 starts
    // at 2492 + 93 = 2585.
    int entry = kSelGrp + 31 * c.Index();
    // A changed number repaints the cells of the same id.
    if (DialDigitsCodec(c, entry + 12, 32, 10, false)) c.repaint |= kRepaintSameId;
    // Decoding runs on every request, changed or not, so bytes 28..30 are rewritten from the
    // digits each time, with the ident high byte first. The numbering scheme follows the model.
    DialledAddress a = DecodeDialled(c.m.Data() + entry + 12, false, c.Cps() ? kSchemeCps : kSchemeMpt, c.m);
    c.m.SetByte(entry + 28, static_cast<std::uint8_t>(a.prefix));
    c.m.SetByte(entry + 29, static_cast<std::uint8_t>(a.ident >> 8));
    c.m.SetByte(entry + 30, static_cast<std::uint8_t>(a.ident));
    // An invalid address is still stored; it is only flagged.
    if (!a.valid) c.rq.warning = true;
}

void StatusQuery(CellCall& c) {
    int i = c.Index();
    // kQueryStatus holds the row index of the query status. The choice value is 0 for that row and
    // 1 for every other row.
    int value = c.m.GetByte(kQueryStatus) != i ? 1 : 0;
    // Delete acts as Enter, so it opens the list instead of clearing the cell.
    if (c.Key() == RK_Delete) c.rq.key = RK_Enter;
    bool changed;
    // A grid Enter with no owner works on a copy set to 0, so the list opens on its first entry
    // whatever this row holds.
    if (c.Grid() && c.Key() == RK_Enter && !c.rq.owner) {
        // The list opens with "this status is the query" marked.
        int marked = 0;
        changed = ChoiceCodec(c, "GI_Sheet_Sel_Query", marked);
    } else {
        changed = ChoiceCodec(c, "GI_Sheet_Sel_Query", value);
    }
    if (changed) {
        // Choosing 1 clears the byte to 0; choosing 0 stores this row's index. For example,
        // picking 0 on row 5 stores 5, and every other row then reads 1.
        c.m.SetByte(kQueryStatus, static_cast<std::uint8_t>(value == 1 ? 0 : i));
        c.repaint |= kRepaintSameId;
    }
    // A byte of 0 reads as no query, and the notice is shown in olive over whatever the codec
    // displayed.
    if (c.m.GetByte(kQueryStatus) == 0) {
        c.Show(cmcGTex::Current().GetText("GI_AppInd_NoQuery", 0));
        c.SetFontColour(kColourOlive);
    }
}

// The stored count is capped at 16 rows.
int GroupCount(const CellCall& c) { return std::min<int>(c.m.GetByte(kGroupsCount), 16); }

void GroupNumber(CellCall& c) {
    int i = c.Index();
    int n = GroupCount(c);
    // Entries are four bytes. The CPS codec takes the whole entry from its start, while the MPT
    // codec starts one byte in; for example, row 2 is at 3392 or 3393.
    int entry = kGroups + 4 * i;
    bool changed = c.Cps() ? CpsFullNumberCodec(c, entry) : MemberCodec(c, entry + 1, kKindGroup);
    // Row n is the first free row. A value entered there appends the row by raising the count and
    // repainting everything. Otherwise the row shows blank with any warning cleared, so a free row
    // never looks faulty.
    if (i == n) {
        if (changed) {
            c.m.SetByte(kGroupsCount, static_cast<std::uint8_t>(n + 1));
            c.repaint |= kRepaintAll;
        } else {
            c.rq.warning = false;
            c.Show("");
        }
    }
}

void DirectoryNumber(CellCall& c) {
    // Rows are shown 1-based, so index 0 shows as "1".
    std::string text = std::to_string(c.Index() + 1);
    // On CPS with dynamic regrouping set, row 23 (shown as 24) carries a text instead of its
    // number.
    if (c.Cps() && c.m.GetByte(kDynRegroup) != 0 && c.Index() == 23) {
        text = cmcGTex::Current().GetText("GI_AppInd_DirM_Dyn_Cps", 0);
    }
    c.Show(text);
}

// A number of the call options: CPS ident, or an MPT member with its kind beside it.
void OptionNumber(CellCall& c, int a, int kindShift) {
    // CPS takes the ident from a. MPT passes a together with the shared byte kCallKinds and the
    // shift that locates this option's kind.
    if (c.Cps()) {
        CpsNumberCodec(c, a, kKindEither, true, false);
    } else {
        MemberEitherCodec(c, a, kCallKinds, kindShift);
    }
}

// 0 disables abbreviated dialling; the text is chosen after the codec, so that a step away from
// 0 shows its number at once.
void AbbreviatedPstn(CellCall& c) {
    // The range is 0..49 without clamping. The check below reads the stored byte, so values 1..49
    // keep the codec's own text.
    IntegerAt(c, AtByte(4261), Range(0, 49));
    if (c.m.GetByte(4261) == 0) c.Show(cmcGTex::Current().GetText("GI_AppInd_AbbreviatedPSTN_Disable", 0));
}

// Drops ChoiceAt's result; none of the rows below use it.
void Choice(CellCall& c, const char* list, const Place& p) { ChoiceAt(c, list, p); }

// Rows are found by id through FindCellRow, which keeps the last row for each id across the
// groups. Rows marked Cps or Mpt never run under the other model; CellStep shows a notice in olive
// there instead.
const CellRow kCallCells[] = {
    {CL_SysMes_Killed_Cps, ModelOnly::Cps, DisplayMessage},
    {CL_SysMes_Connected, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_OK, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Aborted, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Failed, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_SystemBusy, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_NoReply, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Engaged, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_CallBack, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_ClearDown, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Diverted, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Invalid, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Rejected, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Cancelled, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Timeout, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Calling, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Aborting, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Queued, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Ringing, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Despatcher, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Queue, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Low, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Timer, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Alerting, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_OverVoltage, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_SystemWide, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Group, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_DynamicGrp, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_InterFleet, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_PABX, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Telephone, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Password, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Ch, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_LowBattery, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Off, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_On, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_Auto, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_US_Backlight, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_US_Ringer, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_US_Beep, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_US_Contrast, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_US_Squelch, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_US_Afmin, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_US_Compander, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_US_Micgain, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_US_Voxgain, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_US_Voxdelay, ModelOnly::Any, DisplayMessage},
    {CL_SysMes_US_Scrambler, ModelOnly::Any, DisplayMessage},

    {CL_SelGrp_Number, ModelOnly::Any, SelectiveGroupNumber},
    {CL_SelGrp_Text, ModelOnly::Any,
     [](CellCall& c) { CharTextCodec(c, kSelGrp + 31 * c.Index(), 12, kUserChars, false); }},
    {CL_DirM_ChNo, ModelOnly::Any, DirectoryNumber},
    {CL_DirM_Number, ModelOnly::Any,
     [](CellCall& c) { DialDigitsCodec(c, kDirM + 31 * c.Index() + 12, 32, 16, true); }},
    {CL_DirM_Text, ModelOnly::Any,
     [](CellCall& c) { CharTextCodec(c, kDirM + 31 * c.Index(), 12, kUserChars, false); }},
    {CL_CallSC_Query, ModelOnly::Any, StatusQuery},
    {CL_CallSC_Text, ModelOnly::Any,
     [](CellCall& c) { CharTextCodec(c, kStCall + 12 * c.Index(), 12, kUserChars, false); }},
    {CL_CallGroup_No, ModelOnly::Any, [](CellCall& c) { RowNumberCodec(c, 1, GroupCount(c)); }},
    {CL_CallGroup_Number, ModelOnly::Any, GroupNumber},

    {CL_CallOp_DespatcherPfix_Cps, ModelOnly::Cps, [](CellCall& c) { PrefixCodec(c, 3766); }},
    {CL_CallOp_DespatcherNumber, ModelOnly::Any, [](CellCall& c) { OptionNumber(c, 3767, 4); }},
    {CL_CallOp_DirectDespatcher, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_YesNo", AtBits(4238, 7, 1)); }},
    {CL_CallOp_StatusSelect, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable", AtBits(4238, 6, 1)); }},
    {CL_CallOp_SdmPfix_Cps, ModelOnly::Cps, [](CellCall& c) { PrefixCodec(c, 3772); }},
    {CL_CallOp_SdmNumber, ModelOnly::Any, [](CellCall& c) { OptionNumber(c, 3773, 2); }},
    {CL_CallOp_CallBack, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable", AtBits(4238, 5, 1)); }},
    {CL_CallOp_AlertonGTC, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable", AtBits(4238, 4, 1)); }},
    {CL_CallOp_FOACSU, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable_I", AtBits(4187, 0, 1)); }},
    {CL_CallOp_DynRegroup, ModelOnly::Any,
     [](CellCall& c) {
         // The list follows the model, but both models store into the same byte that
         // DirectoryNumber reads for row 23.
         Choice(c, c.Cps() ? "GI_Sheet_Sel_DynGrp_Cps" : "GI_Sheet_Sel_DynGrp_Mpt", AtByte(kDynRegroup));
     }},
    {CL_CallOp_QueueDelete, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_QueueDel", AtBits(4240, 5, 1)); }},
    {CL_CallOp_AbbreviatedPSTN, ModelOnly::Any, AbbreviatedPstn},
    {CL_CallOp_PSTNCall, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable_I", AtBits(4188, 0, 1)); }},
    {CL_CallOp_LongPABX, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable_I", AtBits(4188, 1, 1)); }},
    {CL_CallOp_ShortPABX, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable_I", AtBits(4188, 2, 1)); }},
    {CL_CallOp_InterFleet, ModelOnly::Mpt,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable_I", AtBits(4188, 3, 1)); }},
    {CL_CallOp_InterFleetGrp, ModelOnly::Mpt,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable_I", AtBits(4187, 1, 1)); }},
    {CL_CallOp_SystemWide, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable_I", AtBits(4188, 4, 1)); }},
    {CL_CallOp_TechnicianCall, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable", AtBits(4238, 3, 1)); }},
    {CL_CallOp_Divert3rdParty, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable_I", AtBits(4188, 5, 1)); }},
    {CL_CallOp_SDMCall, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable_I", AtBits(4188, 6, 1)); }},
    {CL_CallOp_IncludeCall, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable_I", AtBits(4188, 7, 1)); }},
    {CL_CallOp_DisplayPressel, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable", AtBits(4238, 0, 1)); }},
    {CL_CallOp_GroupCallMaint_Cps, ModelOnly::Cps,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_OnOff", AtBits(4238, 2, 1)); }},
    {CL_CallOp_GroupCallCheckPfix_Cps, ModelOnly::Cps,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_OnOff_I", AtBits(4238, 1, 1)); }},
    {CL_CallOp_Send8PABX_Cps, ModelOnly::Cps,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Send8PABX", AtBits(4239, 7, 1)); }},
    {CL_CallOp_KilledEnable_Cps, ModelOnly::Cps,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_OnOff", AtBits(4116, 1, 1)); }},
    {CL_CallEmer_EmergencyPfix_Cps, ModelOnly::Cps, [](CellCall& c) { PrefixCodec(c, 3769); }},
    {CL_CallEmer_EmergencyNumber, ModelOnly::Any, [](CellCall& c) { OptionNumber(c, 3770, 6); }},
    {CL_CallEmer_SelectablEmergency, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable", AtBits(4239, 4, 1)); }},
};

}  // namespace

// The span views a static array, so the row pointers that FindCellRow keeps stay valid for the
// whole run.
std::span<const CellRow> CallCells() { return kCallCells; }

}  // namespace klr
