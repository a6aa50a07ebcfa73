// Own identity, own fleets, call ranges and the 5-digit codes.
#include <algorithm>
#include <array>

#include "model/cell_places.h"
#include "model/cell_table.h"
#include "model/image_fields.h"
#include "model/numbering_codecs.h"
#include "model/row_number_codec.h"
#include "model/unit_number.h"

namespace klr {

namespace {

// Cell handlers for the personal sheet, listed in kPersonalCells and exposed through
// PersonalCells. Each handler edits the memory image c.m at fixed addresses through shared codecs,
// and reports back through c.rq, c.repaint and cursor jumps. Changing a fleet base shifts every
// ident stored relative to that fleet. The fleet and highest-number cells re-check the fleet
// ranges on each request. Call-range bounds go through the cached record of list 5 or 6, and the
// 5-digit list is a counted array of 6-byte rows that grows when a free row gets a code and is
// re-sorted one neighbour swap at a time.
constexpr int kOwnIdent = 3373;
constexpr int kDespatcher = 3767;
constexpr int kEmergency = 3770;
constexpr int kSdm = 3773;
constexpr int kCallKinds = 4397;  // bits 7-6 emergency, 5-4 despatcher, 3-2 SDM
// Group idents are words at offset 1 of 16 consecutive 4-byte slots starting here.
constexpr int kGroupEntries = 3384;
// Count of used 5-digit rows, which readers clamp to 40; the rows follow at k5DigitEntries, 6
// bytes each: code in bytes 0-2, prefix in byte 3, fleet from byte 4.
constexpr int k5DigitCount = 3522;
constexpr int k5DigitEntries = 3523;

// Idents that belong to a fleet move with its base.
void MoveFleetIdents(CellCall& c, int kind, int oldBase, int newBase) {
    auto move = [&](int a) {
        int v = GetB16(c.m, a);
        // Each ident keeps its offset from the fleet base: with oldBase 100, newBase 200 and v 105
        // the word becomes 205. A zero word is left untouched, and the result wraps to 16 bits.
        if (v != 0) SetB16(c.m, a, (newBase + (v - oldBase)) & 0xFFFF);
    };
    int kinds = c.m.GetByte(kCallKinds);
    if (kind == kKindIndividual) {
        move(kOwnIdent);
        // For the individual fleet the own ident always moves. Despatcher, emergency and SDM move
        // only when their 2-bit field in kCallKinds is 0.
        if (((kinds >> 4) & 3) == 0) move(kDespatcher);
        if (((kinds >> 6) & 3) == 0) move(kEmergency);
        if (((kinds >> 2) & 3) == 0) move(kSdm);
    } else {
        // For the group fleet all 16 group entries move, plus each of the three calls whose field
        // is 1.
        for (int k = 0; k < 16; ++k) move(kGroupEntries + 1 + 4 * k);
        if (((kinds >> 6) & 3) == 1) move(kEmergency);
        if (((kinds >> 4) & 3) == 1) move(kDespatcher);
        if (((kinds >> 2) & 3) == 1) move(kSdm);
    }
}

// The own fleets must lie within 2..8100 and must not overlap.
bool FleetRangeWarning(const cmcEeprom& m) {
    UnitNumber ind(kSchemeMpt, kKindIndividual, m);
    UnitNumber grp(kSchemeMpt, kKindGroup, m);
    int indMax = ind.indMax;
    int grpMax = grp.grpMax;
    // A maximum outside 2..8100 warns regardless of overlap.
    if (indMax < 2 || indMax > 8100 || grpMax < 2 || grpMax > 8100) return true;
    // The ranges are disjoint only when one ends before the other begins, e.g. indMax 100 with
    // grpBase 101.
    return !(indMax < grp.grpBase || grpMax < ind.indBase);
}

void FleetBase(CellCall& c, int kind) {
    int old = 0;
    int a = kind == kKindGroup ? kGrpBaseAddr : kIndBaseAddr;
    // On a change, FleetNumberCodec hands back the previous base in old, so idents are rebased
    // from old to the new word at a.
    if (FleetNumberCodec(c, a, &old)) {
        MoveFleetIdents(c, kind, old, GetB16(c.m, a));
        c.repaint |= kRepaintAll;
    }
    // The check runs on every request, not only after edits, so a bad layout keeps showing its
    // warning.
    if (FleetRangeWarning(c.m)) c.rq.warning = true;
}

bool InHighestRange(int kind, int h) {
    // The allowed values have a gap: individual 20-89 or 200-899, group 90-99 or 900-998, so 150
    // is refused for an individual fleet.
    if (kind == kKindGroup) return (h >= 90 && h <= 99) || (h >= 900 && h <= 998);
    return (h >= 20 && h <= 89) || (h >= 200 && h <= 899);
}

void HighestNumber(CellCall& c, int kind) {
    int a = kind == kKindGroup ? kHighestGrpAddr : kHighestIndAddr;
    int h = GetB16(c.m, a);
    // An invalid stored value is first replaced by the lowest allowed one, so h always holds a
    // valid fallback.
    if (!InHighestRange(kind, h)) {
        h = kind == kKindGroup ? 90 : 20;
        SetB16(c.m, a, h);
    }
    IntegerParams p = kind == kKindGroup ? Range(90, 998) : Range(20, 899);
    if (IntegerAt(c, AtWord(a), p)) {
        // Range(20, 899) still admits gap values such as 150; those are undone to h and the shown
        // text is corrected.
        if (!InHighestRange(kind, GetB16(c.m, a))) {
            SetB16(c.m, a, h);
            c.Show(std::to_string(h));
        }
        c.repaint |= kRepaintAll;
    }
    if (FleetRangeWarning(c.m)) c.rq.warning = true;
}

// A call-range bound: stored through the record, kept in order, the cursor following.
void CallRange(CellCall& c, int kind, bool to) {
    // The list is the cell's own, whatever category the request names (none is a fatal fault
    // otherwise, another list's bytes at worst).
    const int listKind = kind == kKindIndividual ? 5 : 6;
    if (c.rec.kind != listKind) c.rec = ReadRecord(listKind, c.Index(), c.m);
    // Each row is two words, from at +0 and to at +2, so row 3's upper bound sits at offset 14.
    int a = LayoutOfKind(listKind).address + 4 * c.Index() + (to ? 2 : 0);
    if (!CpsNumberCodec(c, a, kind, false, true)) return;
    // The record is re-read so c.rec.from and c.rec.to see the word just written before the order
    // check.
    c.ReloadRecord();
    c.StoreRecord();
    if (c.rec.to < c.rec.from) {
        std::swap(c.rec.from, c.rec.to);
        c.StoreRecord();
        // The typed value now lives in the other bound, so the cursor moves to the neighbouring
        // cell id on the same row, relying on Min and Max being adjacent ids.
        int partner = c.Id() + (to ? -1 : 1);
        c.JumpTo(partner, c.Index(), 0);
    }
    c.repaint |= kRepaintSameRecord;
}

int FiveDigitCount(const CellCall& c) { return std::min<int>(c.m.GetByte(k5DigitCount), 40); }

// Sort order of the 5-digit list: 3-digit codes first, each group ascending by stored bytes.
std::array<int, 4> FiveDigitKey(const cmcEeprom& m, int i) {
    int a = k5DigitEntries + 6 * i;
    // std::array compares element by element, so rows with a non-zero third byte sort before rows
    // where it is zero, then by bytes 0, 1 and 2.
    return {m.GetByte(a + 2) == 0 ? 1 : 0, m.GetByte(a), m.GetByte(a + 1), m.GetByte(a + 2)};
}

void SortFiveDigit(CellCall& c) {
    int i = c.Index();
    int n = FiveDigitCount(c);
    // Free rows at or past the count take no part in sorting.
    if (i >= n) return;
    int j = -1;
    // Only one neighbour swap happens per call. A row smaller than the one above moves up;
    // otherwise a row larger than the one below moves down. The cursor then follows it to j.
    if (i > 0 && FiveDigitKey(c.m, i) < FiveDigitKey(c.m, i - 1)) {
        j = i - 1;
    } else if (i < n - 1 && FiveDigitKey(c.m, i + 1) < FiveDigitKey(c.m, i)) {
        j = i + 1;
    }
    if (j < 0) return;
    std::uint8_t* d = c.m.Data();
    std::swap_ranges(d + k5DigitEntries + 6 * i, d + k5DigitEntries + 6 * i + 6, d + k5DigitEntries + 6 * j);
    c.JumpTo(c.Id(), j, 90);
    c.repaint |= kRepaintNeighbours;
}

void FiveDigitCode(CellCall& c) {
    int i = c.Index();
    int n = FiveDigitCount(c);
    bool changed = ShortCodeCodec(c, k5DigitEntries + 6 * i, i >= n);
    // A code written into the first free row appends it by raising the count.
    if (changed && i == n) {
        c.m.SetByte(k5DigitCount, static_cast<std::uint8_t>(n + 1));
        c.repaint |= kRepaintAll;
    }
    if (!c.Editing() && !c.rq.outText.empty()) c.Show(c.rq.outText + " ");
    // Sorting waits for a key or a committed text, so the row does not move while it is still
    // being edited.
    if (c.Key() != 0 || c.TextCommit()) SortFiveDigit(c);
}

// Prefix and fleet of a 5-digit entry; a free row sends typing to its code.
bool FiveDigitFreeRow(CellCall& c) {
    // Prefix and fleet of an unused row cannot be set; the typed key is forwarded to that row's
    // code cell.
    if (c.Index() < FiveDigitCount(c)) return false;
    c.JumpTo(CL_Pers5digit_chars, c.Index(), c.Key());
    return true;
}

const CellRow kPersonalCells[] = {
    {CL_Person_OwnPrefix, ModelOnly::Any, [](CellCall& c) { PrefixCodec(c, kOwnPrefixAddr); }},
    {CL_Person_OwnNumber_Cps, ModelOnly::Cps,
     [](CellCall& c) { CpsNumberCodec(c, kOwnIdent, kKindIndividual, false, false); }},
    {CL_Person_OwnNumber_Mpt, ModelOnly::Mpt,
     [](CellCall& c) { MemberCodec(c, kOwnIdent, kKindIndividual); }},
    {CL_Person_DefaultIndFleet, ModelOnly::Cps,
     [](CellCall& c) { DefaultFleetCodec(c, kCpsIndFleetAddr, kKindIndividual); }},
    {CL_Person_DefaultGrpFleet, ModelOnly::Cps,
     [](CellCall& c) { DefaultFleetCodec(c, kCpsGrpFleetAddr, kKindGroup); }},
    {CL_Person_RfPowerSelection, ModelOnly::Any,
     [](CellCall& c) { ChoiceAt(c, "GI_Sheet_Sel_Pers_RfPower", AtBits(4240, 0, 2)); }},
    {CL_Person_FleetInd, ModelOnly::Any, [](CellCall& c) { FleetBase(c, kKindIndividual); }},
    {CL_Person_LastInd, ModelOnly::Any, [](CellCall& c) { HighestNumber(c, kKindIndividual); }},
    {CL_Person_FleetGrp, ModelOnly::Any, [](CellCall& c) { FleetBase(c, kKindGroup); }},
    {CL_Person_LastGrp, ModelOnly::Any, [](CellCall& c) { HighestNumber(c, kKindGroup); }},
    {CL_Person_CRangeInd_Min, ModelOnly::Cps, [](CellCall& c) { CallRange(c, kKindIndividual, false); }},
    {CL_Person_CRangeInd_Max, ModelOnly::Cps, [](CellCall& c) { CallRange(c, kKindIndividual, true); }},
    {CL_Person_CRangeGrp_Min, ModelOnly::Cps, [](CellCall& c) { CallRange(c, kKindGroup, false); }},
    {CL_Person_CRangeGrp_Max, ModelOnly::Cps, [](CellCall& c) { CallRange(c, kKindGroup, true); }},
    {CL_Pers5digit_No, ModelOnly::Any, [](CellCall& c) { RowNumberCodec(c, 1, FiveDigitCount(c)); }},
    {CL_Pers5digit_chars, ModelOnly::Any, FiveDigitCode},
    {CL_Pers5digit_pfix, ModelOnly::Any,
     [](CellCall& c) {
         if (FiveDigitFreeRow(c)) return;
         IntegerParams p = Range(0, 127);
         // Byte 3 of the row, 0..127, is handled with an offset of 200 passed to IntegerAt.
         p.offset = 200;
         IntegerAt(c, AtByte(k5DigitEntries + 6 * c.Index() + 3), p);
         if (!c.Editing()) c.Show(c.rq.outText + " ");
     }},
    {CL_Pers5digit_fin, ModelOnly::Any,
     [](CellCall& c) {
         if (FiveDigitFreeRow(c)) return;
         FleetNumberCodec(c, k5DigitEntries + 6 * c.Index() + 4);
         if (!c.Editing()) c.Show(c.rq.outText + " ");
     }},
};

}  // namespace

std::span<const CellRow> PersonalCells() { return kPersonalCells; }

}  // namespace klr
