// Network identity, CPS fleet classes, area addressing, trunking timers, hunting and keys.
#include <algorithm>
#include <array>

#include "model/cell_places.h"
#include "model/cell_table.h"
#include "model/choice_codec.h"
#include "model/frequency_codec.h"
#include "model/image_fields.h"
#include "model/number_text.h"
#include "model/numbering_codecs.h"
#include "model/row_number_codec.h"
#include "model/unit_number.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

constexpr int kNetworkId = 4114;  // bit 7 type, bits 6-0 operator identity
// Lowest and highest channel numbers, each a 16-bit word. The hunt, block and min/max cells check
// against them.
constexpr int kMinChannel = 3776;
constexpr int kMaxChannel = 3778;
// Hunt list count byte. It is followed by three-byte entries whose first word is the channel.
constexpr int kHuntCount = 3790;
constexpr int kHuntEntries = 3791;

// Takes the top bit alone, so the result is 0 or 1.
int NetworkType(const CellCall& c) { return c.m.GetByte(kNetworkId) >> 7; }

// Type 1 networks have operator identities 0..3 only.
void NormaliseOperator(CellCall& c) {
    // Only the seven operator bits are cleared. For example, 0x85 (type 1, operator 5) becomes
    // 0x80, while operators 0..3 are kept.
    if (NetworkType(c) == 1 && (c.m.GetByte(kNetworkId) & 0x7F) >= 4) SetBits(c.m, kNetworkId, 0, 7, 0);
}

// The CPS fleet classes: ends of the large, middle and small classes in blocks of 810 idents.
std::array<int, 3> NormalisedClassEnds(int a, int b, int c) {
    // UnitNumber::SetClassEnds does the normalising, and the ends are read back from its classEnd.
    UnitNumber u(kSchemeCps);
    u.SetClassEnds(a, b, c);
    return {u.classEnd[0], u.classEnd[1], u.classEnd[2]};
}

void FleetClass(CellCall& c, int which) {
    // The stored ends are normalised and written back on every request, before any input is looked
    // at.
    auto ends = NormalisedClassEnds(c.m.GetByte(kCpsClassEndAddr), c.m.GetByte(kCpsClassEndAddr + 1),
                                    c.m.GetByte(kCpsClassEndAddr + 2));
    for (int k = 0; k < 3; ++k) c.m.SetByte(kCpsClassEndAddr + k, static_cast<std::uint8_t>(ends[k]));
    if (c.TextCommit()) {
        auto wanted = ends;
        // Typed text is clamped to 0..10 before it is normalised with the other two ends; for
        // example, "15" becomes 10 and "-3" becomes 0.
        wanted[which] = static_cast<int>(std::clamp<std::int64_t>(ParseNumber(c.rq.inText), 0, 10));
        wanted = NormalisedClassEnds(wanted[0], wanted[1], wanted[2]);
        // Input that normalises to the ends already stored asks nothing.
        if (wanted != ends) {
            // The sheet shows the pending classes while the question is open.
            std::array<std::uint8_t, 3> saved{};
            // The old bytes are kept and the wanted ones written first, so the repaint below draws
            // the pending classes while the box is open.
            for (int k = 0; k < 3; ++k) {
                saved[k] = c.m.GetByte(kCpsClassEndAddr + k);
                c.m.SetByte(kCpsClassEndAddr + k, static_cast<std::uint8_t>(wanted[k]));
            }
            // rq.repaint is a callback that may be unset; when set, it is called with the request
            // itself.
            if (c.rq.repaint) c.rq.repaint(c.rq, kRepaintAll);
            // OK keeps the bytes already written.
            bool ok = c.Confirm("GI_AppMess_Confirm_CpsFleet");
            if (ok) {
                ends = wanted;
            } else {
                // Cancel puts back the saved bytes, which are the normalised ends written above.
                for (int k = 0; k < 3; ++k) c.m.SetByte(kCpsClassEndAddr + k, saved[k]);
            }
            // Both answers repaint everything, since the sheet was drawn with the pending values.
            c.repaint |= kRepaintAll;
        }
    }
    // Two columns wide, e.g. 3 shows as " 3"; the same text goes to NumberKeys.
    std::string text = Format("%2d", ends[which]);
    c.Show(text);
    NumberKeys(c, text, "");
}

// Trunking timers: milliseconds in the image, whole seconds on the sheet.
void Seconds(CellCall& c, const Place& p, std::int64_t max, std::int64_t min = 0, std::int64_t step = 1) {
    // Integer division drops the sub-second part, so 2500 ms shows as 2. Only a changed value is
    // written back, e.g. 3 as 3000.
    std::int64_t seconds = ReadPlace(c.m, p) / 1000;
    IntegerParams params = Range(min, max);
    // A step above 1, such as 5 for TL over 0..320, goes to the codec with the range.
    params.step = step;
    if (IntegerCodec(c, seconds, params)) WritePlace(c.m, p, seconds * 1000);
    // Decided after the codec, so that a step away from 0 shows its number at once.
    if (c.Id() == CL_TE_CLIM && seconds == 0) c.Show(cmcGTex::Current().GetText("GI_AppInd_CLIM_NoLimit", 0));
}

// The count byte is capped at 40 rows.
int HuntCount(const CellCall& c) { return std::min<int>(c.m.GetByte(kHuntCount), 40); }

void HuntChannel(CellCall& c) {
    int i = c.Index();
    int n = HuntCount(c);
    // Entry i starts at 3791 + 3i, e.g. row 2 at 3797, and its channel is the word there.
    Place p = AtWord(kHuntEntries + 3 * i);
    // The range is 1..1023 without clamping, so 0 lies outside it.
    bool changed = IntegerAt(c, p, Range(1, 1023));
    // Row n is the first free row. A value entered there appends the row by raising the count;
    // without one, the row shows blank.
    if (i == n) {
        if (changed) {
            c.m.SetByte(kHuntCount, static_cast<std::uint8_t>(n + 1));
            c.repaint |= kRepaintAll;
        } else {
            c.Show("");
        }
    }
    // An empty hunt list is a warning too: the radio would have nothing to hunt.
    int ch = GetB16(c.m, kHuntEntries + 3 * i);
    // Only rows in use are checked against the min/max words. Free rows raise a warning only when
    // the whole list is empty.
    bool outside = i < HuntCount(c) && (ch < GetB16(c.m, kMinChannel) || ch > GetB16(c.m, kMaxChannel));
    if (HuntCount(c) == 0 || outside) c.rq.warning = true;
}

// Area addressing: the value's range follows its type and the network type.
int AadMax(const CellCall& c, int type) {
    // Types 2 and 3 take their bit counts from the LA (3912) and LZ (3911) bytes, capped at 10. A
    // byte of 4 gives 15 and a byte of 12 gives 1023. Other types give 15 or 511, depending on the
    // network type.
    if (type == 2) return (1 << std::min<int>(c.m.GetByte(3912), 10)) - 1;
    if (type == 3) return (1 << std::min<int>(c.m.GetByte(3911), 10)) - 1;
    return NetworkType(c) == 0 ? 15 : 511;
}

void AadType(CellCall& c) {
    // rec is this row's list record as loaded before the step; its count is the number of rows in
    // use.
    int n = c.rec.count;
    int v = c.rec.type;
    if (ChoiceCodec(c, "GI_Sheet_Sel_AadType", v)) {
        // A choice made on the first free row appends it by raising the count of list kind 2.
        if (c.Index() == n) {
            c.m.SetByte(LayoutOfKind(2).countAddress, static_cast<std::uint8_t>(n + 1));
            c.repaint |= kRepaintAll;
        }
        // The record is read again after the count changes, so only the type is taken from the
        // choice.
        c.ReloadRecord();
        c.rec.type = v;
        c.StoreRecord();
    }
    // Rows at or beyond the count show blank.
    if (c.Index() >= c.rec.count) c.Show("");
}

void AadValue(CellCall& c) {
    // A free row passes the key to this row's type cell, where typing can append the row.
    if (c.Index() >= c.rec.count) {
        c.JumpTo(CL_Aad_Type, c.Index(), c.Key());
        return;
    }
    int max = AadMax(c, c.rec.type);
    std::int64_t v = c.rec.value;
    // A stored value above the range for the current type is flagged, unless this request replaces
    // it.
    bool outside = v > max;
    if (IntegerCodec(c, v, Range(0, max))) {
        c.rec.value = static_cast<int>(v);
        c.StoreRecord();
        outside = false;
    }
    if (outside) c.rq.warning = true;
}

// Preferred NDD list: length, value and priority of record i; free rows send typing on.
void NddLength(CellCall& c) {
    int n = c.rec.count;
    // The length limit is 4 bits on type 0 networks and 9 on type 1.
    int maxLength = NetworkType(c) == 0 ? 4 : 9;
    std::int64_t length = c.rec.length;
    // Only rows in use can be flagged.
    bool bad = c.Index() < n && length > maxLength;
    IntegerParams p = Range(0, maxLength);
    if (IntegerCodec(c, length, p)) {
        // A length entered on the first free row appends it to list kind 3.
        if (c.Index() == n) {
            c.m.SetByte(LayoutOfKind(3).countAddress, static_cast<std::uint8_t>(n + 1));
            c.repaint |= kRepaintAll;
        }
        c.rec.length = static_cast<int>(length);
        c.StoreRecord();
        bad = false;
    } else if (c.Index() >= n) {
        c.Show("");
    }
    if (bad) c.rq.warning = true;
}

void NddValue(CellCall& c) {
    if (c.Index() >= c.rec.count) {
        c.JumpTo(CL_Ndd_Length, c.Index(), c.Key());
        return;
    }
    // The length is capped by the network's limit. For example, length 6 on a type 0 network gives
    // 4 bits, so 0..15; length 0 allows only 0.
    int bits = std::min(c.rec.length, NetworkType(c) == 0 ? 4 : 9);
    std::int64_t max = (1 << bits) - 1;
    std::int64_t v = c.rec.value;
    bool bad = v > max;
    if (IntegerCodec(c, v, Range(0, max))) {
        c.rec.value = static_cast<int>(v);
        c.StoreRecord();
        bad = false;
    }
    if (bad) c.rq.warning = true;
}

void NddPriority(CellCall& c) {
    // A free row passes the key to Value, which passes it on to Length, so typing ends in the cell
    // where the row can be appended.
    if (c.Index() >= c.rec.count) {
        c.JumpTo(CL_Ndd_Value, c.Index(), c.Key());
        return;
    }
    std::int64_t v = c.rec.priority;
    if (IntegerCodec(c, v, Range(1, 10))) {
        c.rec.priority = static_cast<int>(v);
        c.StoreRecord();
    }
}

// Block frequency plan: rows in use from row 0 on, kept in channel order.
void BlockChannel(CellCall& c) {
    int i = c.Index();
    // Neighbours outside rows 0..39 are default-constructed records.
    ListRecord prev = i > 0 ? ReadRecord(4, i - 1, c.m) : ListRecord{};
    ListRecord next = i < 39 ? ReadRecord(4, i + 1, c.m) : ListRecord{};
    // A free row below another free row, other than row 0, passes the key upward; repeated jumps
    // reach the first free row.
    if (!(c.rec.inUse || i == 0 || prev.inUse)) {
        c.JumpTo(CL_NetBlock_FreqCH, i - 1, c.Key());
        return;
    }
    int minCh = GetB16(c.m, kMinChannel);
    int maxCh = GetB16(c.m, kMaxChannel);
    // A row in use is flagged when it repeats a neighbour's channel, lies outside min..max, or is
    // row 0 without being the minimum. For example, with a minimum of 100, row 0 at 101 warns.
    if (c.rec.inUse) {
        int ch = c.rec.channel;
        if ((i > 0 && prev.inUse && ch == prev.channel) || (next.inUse && ch == next.channel) || ch < minCh ||
            ch > maxCh || (i == 0 && ch != minCh)) {
            c.rq.warning = true;
        }
    } else if (i == 0) {
        c.rq.warning = true;
    }
    // A plain display request has key 0 and no text commit.
    const bool input = c.Key() != 0 || c.TextCommit();
    // The first free row runs the codec only on input, so it stays blank when only displayed.
    if (c.rec.inUse || input) {
        std::int64_t ch = c.rec.channel;
        if (IntegerCodec(c, ch, Range(1, 1023))) {
            c.rec.channel = static_cast<int>(ch);
            c.StoreRecord();
        }
    }
    // A trailing space follows the channel; a free row shows nothing.
    if (!c.Editing()) c.Show(c.rec.inUse ? std::to_string(c.rec.channel) + " " : std::string());
    if (input) c.repaint |= kRepaintSameId;
    if (!input || !c.rec.inUse) return;
    // At most one swap happens per request. For example, with rows holding 100 and 300, changing
    // row 1 to 50 swaps it with row 0, and the jump follows it there.
    int j = -1;
    if (i > 0 && c.rec.channel < prev.channel) {
        j = i - 1;
    } else if (i < 39 && next.inUse && next.channel < c.rec.channel) {
        j = i + 1;
    }
    if (j < 0) return;
    // The two records swap by exchanging their index fields and writing both. rec is then reloaded
    // at this row, so it holds the neighbour that moved in.
    ListRecord mine = c.rec;
    ListRecord other = ReadRecord(4, j, c.m);
    mine.index = j;
    other.index = i;
    WriteRecord(other, c.m);
    WriteRecord(mine, c.m);
    c.ReloadRecord();
    c.JumpTo(CL_NetBlock_FreqCH, j, 65);
    // Both rows changed, so the neighbouring rows repaint.
    c.repaint |= kRepaintNeighbours;
}

// A frequency and its step must share a grid: both multiples of 5 kHz or both of 6.25 kHz.
bool OnCommonGrid(std::uint32_t hz, int step) {
    // A step of 0 or less is never on a grid. For example, 150,006,250 Hz is not a multiple of 5
    // kHz but is 24,001 x 6.25 kHz, so a 12,500 Hz step fits it.
    if (step <= 0) return false;
    return (hz % 5000 == 0 && step % 5000 == 0) || (hz % 6250 == 0 && step % 6250 == 0);
}

void BlockFrequency(CellCall& c, bool tx) {
    // A free row passes the key to the channel cell of the same row.
    if (!c.rec.inUse) {
        c.JumpTo(CL_NetBlock_FreqCH, c.Index(), c.Key());
        return;
    }
    ListRecord& r = c.rec;
    if (FrequencyCodec(c, r, tx)) {
        r.txInhibit = false;  // block records have no inhibit mark
        c.StoreRecord();
    }
    // Checked on every request, so a stored mismatch is flagged even without input.
    if (!OnCommonGrid(tx ? r.txHz : r.rxHz, r.step)) c.rq.warning = true;
}

void BlockStep(CellCall& c) {
    // As with the frequencies, a free row hands the key to its channel cell.
    if (!c.rec.inUse) {
        c.JumpTo(CL_NetBlock_FreqCH, c.Index(), c.Key());
        return;
    }
    int v = c.rec.step;
    if (ChoiceCodec(c, "GI_Sheet_Sel_ChStep", v)) {
        c.rec.step = v;
        c.StoreRecord();
    }
}

// Stored in units of 9.375 ms, shown in ms-like whole numbers.
void TimerTh(CellCall& c) {
    // Uses 0.009375 per unit and its inverse, 106.6667. Stored 1067 gives 10.003, shown as 10;
    // entering 10 gives 1066.667, stored as 1067, so the value survives the round trip.
    std::int64_t shown = RoundHalfAway(GetB16(c.m, 4132) * 0.009374997070313414);
    if (IntegerCodec(c, shown, Range(0, 100))) {
        SetB16(c.m, 4132, static_cast<int>(RoundHalfAway(static_cast<double>(shown) * 106.6667)));
    }
}

// Stored as shown / 1.2; a key that converts back to the same number is applied once more.
void CounterNt(CellCall& c) {
    int stored = GetB16(c.m, 4206);
    std::int64_t shown = RoundHalfAway(stored * 1.2);
    std::int64_t before = shown;
    if (IntegerCodec(c, shown, Range(103, 1236))) {
        int back = static_cast<int>(RoundHalfAway(static_cast<double>(shown) / 1.2));
        // A step whose result rounds back to the stored value runs the codec again. For example,
        // stored 103 shows 124; a move to 123 divides to 102.5, which rounds to 103 if halves
        // round away from zero. The second run then gives 122, and 102 is stored.
        if (back == stored && shown != before && c.Key() != 0) {
            IntegerCodec(c, shown, Range(103, 1236));
            back = static_cast<int>(RoundHalfAway(static_cast<double>(shown) / 1.2));
        }
        SetB16(c.m, 4206, back);
        // The display is recomputed from the stored value, so it matches what the next request
        // shows.
        c.Show(std::to_string(RoundHalfAway(back * 1.2)));
    }
}

// Lookup works as for the call table. Several ranges below read the network type, so the cells
// that change it repaint everything.
const CellRow kNetworkCells[] = {
    {CL_NetId_NetworkType, ModelOnly::Any,
     [](CellCall& c) {
         // A type change can leave an operator above 3, which NormaliseOperator resets.
         if (ChoiceAt(c, "GI_Sheet_Sel_NetworkType", AtBits(kNetworkId, 7, 1))) {
             NormaliseOperator(c);
             c.repaint |= kRepaintAll;
         }
     }},
    {CL_NetId_NameNetOpid, ModelOnly::Any,
     [](CellCall& c) { c.Show(cmcGTex::Current().GetText("GI_AppInd_NameNetOpid", NetworkType(c))); }},
    {CL_NetId_OperatorID, ModelOnly::Any,
     [](CellCall& c) {
         // Range is 0..127 on type 0 networks and 0..3 on type 1.
         if (IntegerAt(c, AtBits(kNetworkId, 0, 7), Range(0, NetworkType(c) == 0 ? 127 : 3))) {
             NormaliseOperator(c);
             c.repaint |= kRepaintAll;
         }
     }},
    {CL_NetId_LA, ModelOnly::Any,
     [](CellCall& c) { IntegerAt(c, AtByte(3912), Range(0, NetworkType(c) == 0 ? 4 : 9, true)); }},
    {CL_NetId_LZ, ModelOnly::Any,
     [](CellCall& c) { IntegerAt(c, AtByte(3911), Range(0, NetworkType(c) == 0 ? 4 : 9, true)); }},
    {CL_NetId_RegistrationInformation, ModelOnly::Any,
     [](CellCall& c) { IntegerAt(c, AtWord(4189), Range(0, 32767)); }},
    {CL_NetId_HomeZone, ModelOnly::Any,
     [](CellCall& c) { IntegerAt(c, AtWord(4193), Range(0, NetworkType(c) == 0 ? 15 : 511, true)); }},
    {CL_NetId_ControlCHCategory, ModelOnly::Any,
     [](CellCall& c) { ChoiceAt(c, "GI_Sheet_Sel_ControlCategory", AtByte(4115)); }},
    {CL_NetId_FallBack_Ch, ModelOnly::Any,
     [](CellCall& c) {
         IntegerAt(c, AtWord(4208), Range(0, 1023));
         // A zero channel appends the off notice to the codec's own text, unless an editor is
         // opening.
         if (!c.Editing() && GetB16(c.m, 4208) == 0) {
             c.Show(c.rq.outText + cmcGTex::Current().GetText("GI_AppInd_FallbackChOff", 0));
         }
     }},
    {CL_NetId_FallBack_Ndd, ModelOnly::Any,
     [](CellCall& c) { IntegerAt(c, AtWord(4210), Range(0, NetworkType(c) == 0 ? 15 : 511, true)); }},
    {CL_NetId_SyncWord, ModelOnly::Any,
     [](CellCall& c) { ChoiceAt(c, "GI_Sheet_Sel_SyncCodeword", AtByte(3775)); }},
    {CL_NetId_FFSKModulation, ModelOnly::Any,
     [](CellCall& c) { ChoiceAt(c, "GI_Sheet_Sel_FFSK_Modulation", AtBits(4240, 7, 1)); }},
    {CL_NetId_ChSpacing, ModelOnly::Any,
     [](CellCall& c) { ChoiceAt(c, "GI_Sheet_Sel_ChSpacing", AtBits(4240, 6, 1)); }},
    {CL_NetId_MinCHNumber, ModelOnly::Any,
     [](CellCall& c) { IntegerAt(c, AtWord(kMinChannel), Range(1, GetB16(c.m, kMaxChannel))); }},
    {CL_NetId_MaxCHNumber, ModelOnly::Any,
     [](CellCall& c) { IntegerAt(c, AtWord(kMaxChannel), Range(GetB16(c.m, kMinChannel), 1023)); }},
    {CL_NetFleet_LargeFleet, ModelOnly::Any, [](CellCall& c) { FleetClass(c, 0); }},
    {CL_NetFleet_MiddleFleet, ModelOnly::Any, [](CellCall& c) { FleetClass(c, 1); }},
    {CL_NetFleet_SmallFleet, ModelOnly::Any, [](CellCall& c) { FleetClass(c, 2); }},
    {CL_Aad_No, ModelOnly::Any, [](CellCall& c) { RowNumberCodec(c, 1, c.rec.count); }},
    {CL_Aad_Type, ModelOnly::Any, AadType},
    {CL_Aad_Value, ModelOnly::Any, AadValue},

    {CL_TE_TA, ModelOnly::Any, [](CellCall& c) { Seconds(c, AtLong(4156), 60); }},
    {CL_TE_TB, ModelOnly::Any, [](CellCall& c) { Seconds(c, AtLong(4262), 60); }},
    {CL_TE_TC, ModelOnly::Any, [](CellCall& c) { Seconds(c, AtLong(4266), 120); }},
    {CL_TE_TGI, ModelOnly::Any, [](CellCall& c) { Seconds(c, AtLong(4160), 15, 1); }},
    {CL_TE_TI, ModelOnly::Any, [](CellCall& c) { Seconds(c, AtLong(4270), 60); }},
    {CL_TE_TJ, ModelOnly::Any, [](CellCall& c) { Seconds(c, AtWord(4191), 60); }},
    {CL_TE_TL, ModelOnly::Any, [](CellCall& c) { Seconds(c, AtLong(4134), 320, 0, 5); }},
    {CL_TE_TN, ModelOnly::Any, [](CellCall& c) { Seconds(c, AtLong(4164), 10); }},
    {CL_TE_TP, ModelOnly::Any, [](CellCall& c) { Seconds(c, AtWord(4274), 60); }},
    {CL_TE_TS, ModelOnly::Any, [](CellCall& c) { Seconds(c, AtLong(4202), 10); }},
    {CL_TE_TT, ModelOnly::Any, [](CellCall& c) { Seconds(c, AtLong(4168), 60); }},
    {CL_TE_TW, ModelOnly::Any, [](CellCall& c) { Seconds(c, AtLong(4172), 60); }},
    {CL_TE_CLIM, ModelOnly::Any, [](CellCall& c) { Seconds(c, AtLong(4176), 3599); }},
    {CL_TE_CLIME, ModelOnly::Any, [](CellCall& c) { ChoiceAt(c, "GI_Sheet_Sel_CLIME", AtLong(4180)); }},
    {CL_TE_TSCLIM, ModelOnly::Any,
     [](CellCall& c) { ChoiceAt(c, "GI_Sheet_Sel_TSCLIM", AtBits(4298, 7, 1)); }},
    {CL_TE_STEPCLIM, ModelOnly::Any,
     [](CellCall& c) {
         // The list follows the model, but both models store into byte 4184.
         ChoiceAt(c, c.Cps() ? "GI_Sheet_Sel_StepCLIM_Cps" : "GI_Sheet_Sel_StepCLIM_Mpt", AtByte(4184));
     }},
    {CL_TE_NC1, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4196), Range(0, 255)); }},
    {CL_TE_NC2, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4197), Range(0, 255)); }},
    {CL_TE_ND1, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4276), Range(1, 9)); }},
    {CL_TE_ND2, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4277), Range(1, 9)); }},
    {CL_TE_NE, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4278), Range(1, 64)); }},
    {CL_TE_NI, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4279), Range(1, 64)); }},
    {CL_TE_NR, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4280), Range(1, 64)); }},
    {CL_TE_NS, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4138), Range(1, 10)); }},
    {CL_TE_NV, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4195), Range(1, 16)); }},
    {CL_TE_NW, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4281), Range(1, 32)); }},
    {CL_TE_NX1, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4198), Range(0, 255)); }},
    {CL_TE_NX2, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4199), Range(0, 255)); }},
    {CL_TE_NZ1, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4200), Range(0, 255)); }},
    {CL_TE_NZ2, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4201), Range(0, 255)); }},
    {CL_TE_NPON, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4185), Range(1, 5)); }},
    {CL_TE_NPOFF, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4186), Range(1, 5)); }},

    {CL_TE_TH, ModelOnly::Any, TimerTh},
    {CL_TE_NT, ModelOnly::Any, CounterNt},
    {CL_NetBlock_FreqCH, ModelOnly::Any, BlockChannel},
    {CL_NetBlock_FreqRx, ModelOnly::Any, [](CellCall& c) { BlockFrequency(c, false); }},
    {CL_NetBlock_FreqTx, ModelOnly::Any, [](CellCall& c) { BlockFrequency(c, true); }},
    {CL_NetBlock_FreqStep, ModelOnly::Any, BlockStep},
    {CL_Ndd_No, ModelOnly::Any, [](CellCall& c) { RowNumberCodec(c, 1, c.rec.count); }},
    {CL_Ndd_Length, ModelOnly::Any, NddLength},
    {CL_Ndd_Value, ModelOnly::Any, NddValue},
    {CL_Ndd_Prio, ModelOnly::Any, NddPriority},
    {CL_HuntNNo, ModelOnly::Any, [](CellCall& c) { RowNumberCodec(c, 1, HuntCount(c)); }},
    {CL_HuntNCh, ModelOnly::Any, HuntChannel},
    {CL_ComprehensiveEnable, ModelOnly::Any,
     [](CellCall& c) {
         // Unlike ChoiceAt, this writes the value back whether or not the codec changed it.
         Place p = AtBits(4117, 0, 1);
         int v = static_cast<int>(ReadPlace(c.m, p));
         ChoiceCodec(c, "GI_Sheet_Sel_Misc_Enable_I", v);
         WritePlace(c.m, p, v);
     }},
    {CL_RSSIMarginLM1, ModelOnly::Any,
     [](CellCall& c) {
         // Steps of 3 over 0..30; the four margin cells differ only in their address, 4120..4123.
         IntegerParams p = Range(0, 30);
         p.step = 3;
         IntegerAt(c, AtByte(4120), p);
     }},
    {CL_RSSIMarginLM2, ModelOnly::Any,
     [](CellCall& c) {
         IntegerParams p = Range(0, 30);
         p.step = 3;
         IntegerAt(c, AtByte(4121), p);
     }},
    {CL_RSSIMarginLM3, ModelOnly::Any,
     [](CellCall& c) {
         IntegerParams p = Range(0, 30);
         p.step = 3;
         IntegerAt(c, AtByte(4122), p);
     }},
    {CL_RSSIMarginLM4, ModelOnly::Any,
     [](CellCall& c) {
         IntegerParams p = Range(0, 30);
         p.step = 3;
         IntegerAt(c, AtByte(4123), p);
     }},
    {CL_Key_Trunk, ModelOnly::Any,
     [](CellCall& c) {
         // Rows 6 and 7 use the up-only and down-only lists. The byte is 160 + index, e.g. row 6
         // at 166.
         int i = c.Index();
         const char* list = i == 6   ? "GI_Sheet_Sel_KeyAssign_UpOnly"
                            : i == 7 ? "GI_Sheet_Sel_KeyAssign_DownOnly"
                                     : "GI_Sheet_Sel_KeyAssign_Trunk";
         ChoiceAt(c, list, AtByte(160 + i));
     }},
    {CL_Key_Conve, ModelOnly::Any,
     [](CellCall& c) {
         // Conventional keys use the same layout, starting at byte 168.
         int i = c.Index();
         const char* list = i == 6   ? "GI_Sheet_Sel_KeyAssign_UpOnly"
                            : i == 7 ? "GI_Sheet_Sel_KeyAssign_DownOnly"
                                     : "GI_Sheet_Sel_KeyAssign_Conve";
         ChoiceAt(c, list, AtByte(168 + i));
     }},
};

}  // namespace

// A span over the static table, so the pointers FindCellRow keeps stay valid.
std::span<const CellRow> NetworkCells() { return kNetworkCells; }

}  // namespace klr
