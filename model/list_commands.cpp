// The category step: list commands (delete, insert, carry, copy, paste, clear, transmit
// inhibit) and the free rows of counted lists.
#include <algorithm>
#include <array>
#include <cstring>

#include "model/cell_steps.h"
#include "model/list_record.h"
#include "sheets/list_bounds.h"

namespace klr {

namespace {

// One list in the image: start address, number of entries and bytes per entry.
struct PlainList {
    int address;
    int entries;
    int size;
};

constexpr PlainList k5Digit{3523, ListEntries(CT_5Digit), 6};
constexpr PlainList kSelGrp{2492, ListEntries(CT_SelGrp), 31};
constexpr PlainList kDirM{1748, ListEntries(CT_DirM), 31};
constexpr PlainList kStCall{2988, ListEntries(CT_StCall), 12};
constexpr PlainList kGroups{3384, ListEntries(CT_Groups), 4};
constexpr PlainList kHuntCh{3791, ListEntries(CT_HuntCh), 3};
constexpr PlainList kScrm{1258, ListEntries(CT_Scrm), 1};
constexpr PlainList kDtmf{1204, ListEntries(CT_Dtmf), 13};
constexpr PlainList kCEdit{224, ListEntries(CT_CEdit), 22};
constexpr PlainList kPrefNdd{4140, ListEntries(CT_PrefNdd), 4};
constexpr PlainList kAad{3914, ListEntries(CT_Aad), 2};
constexpr PlainList kBlock{1268, ListEntries(CT_BlockFreq), 12};
constexpr PlainList kCRangeI{4349, ListEntries(CT_CRange_I), 4};
constexpr PlainList kCRangeG{4373, ListEntries(CT_CRange_G), 4};
constexpr PlainList kConv{608, ListEntries(CT_Conv), 18};

// In each case here, the count byte lies one byte before its list.
constexpr int k5DigitCount = 3522;
constexpr int kGroupsCount = 3383;
constexpr int kHuntCount = 3790;
// A byte holding a status-call row index; StatusCalls keeps it on the same entry when two rows
// swap.
constexpr int kQueryStatus = 182;

bool IsCarry(int key) { return key == RK_CarryUp || key == RK_CarryDown; }

// Example: entry 2 of k5Digit is at 3523 + 2 * 6 = 3535.
int Entry(const PlainList& l, int i) { return l.address + i * l.size; }

void ResetEntry(CellCall& c, const PlainList& l, int i) { c.ResetFromTemplate(Entry(l, i), l.size); }

// Removes entry i: the later entries move up one place, the last comes from the template.
void RemoveEntry(CellCall& c, const PlainList& l, int i) {
    std::uint8_t* data = c.m.Data();
    int at = Entry(l, i);
    int bytes = (l.entries - 1 - i) * l.size;
    // memmove, because the source and destination overlap. Deleting the last entry moves nothing.
    if (bytes > 0) std::memmove(data + at, data + at + l.size, static_cast<size_t>(bytes));
    // The freed last slot is refilled from the template, so the list keeps its fixed number of
    // entries.
    ResetEntry(c, l, l.entries - 1);
}

// Exchanges entry i with its neighbour when both lie in lo..hi; the selection follows.
bool MoveEntry(CellCall& c, const PlainList& l, int lo, int hi) {
    int i = c.Index();
    int j = c.Key() == RK_CarryUp ? i - 1 : i + 1;
    // Both rows must lie in lo..hi, so carrying up from the first row, or down from the last, does
    // nothing and returns false.
    if (i < lo || i > hi || j < lo || j > hi) return false;
    std::uint8_t* data = c.m.Data();
    std::swap_ranges(data + Entry(l, i), data + Entry(l, i) + l.size, data + Entry(l, j));
    // The jump request moves the cursor to row j, and the neighbour repaint redraws both rows.
    c.rq.jump = 1;
    c.rq.jumpIndex = j;
    c.repaint |= kRepaintNeighbours;
    return true;
}

bool IsRowNumberCell(int id) {
    return id == CL_Pers5digit_No || id == CL_CallGroup_No || id == CL_HuntNNo || id == CL_Ndd_No ||
           id == CL_Aad_No;
}

// Rows two or more past the end of a counted list send the cursor back to the first free row.
bool FreeRowJump(CellCall& c, int count) {
    // Rows up to `count` stay; a later row sends the cursor one row up, carrying the key.
    // Row-number cells never jump.
    if (c.Index() <= count || IsRowNumberCell(c.Id())) return false;
    c.JumpTo(c.Id(), c.Index() - 1, c.Key());
    return true;
}

// Delete and carry of a counted list of fixed-size entries.
bool CountedList(CellCall& c, const PlainList& l, int countAddress, int count, const char* confirm) {
    int i = c.Index();
    if (c.Key() == RK_Delete) {
        // Only rows that hold entries can be deleted, and the count drops by one.
        if (i < count && c.Confirm(confirm)) {
            RemoveEntry(c, l, i);
            c.m.SetByte(countAddress, static_cast<std::uint8_t>(count - 1));
            c.repaint |= kRepaintAll;
            // The record is reloaded after each image change, so c.rec matches the moved bytes.
            if (c.hasRecord) c.ReloadRecord();
        }
        return false;
    }
    if (IsCarry(c.Key())) {
        // Carry is limited to the rows in use, and to the list size.
        MoveEntry(c, l, 0, std::min(count, l.entries) - 1);
        if (c.hasRecord) c.ReloadRecord();
        return true;
    }
    if (c.hasRecord) c.ReloadRecord();
    return FreeRowJump(c, count);
}

// Delete (reset to the template) and carry of a list without a count.
bool FixedList(CellCall& c, const PlainList& l, const char* confirm, bool onlyInUse, bool endAfterDelete) {
    int i = c.Index();
    if (c.Key() == RK_Delete) {
        // A null confirm text turns deletion off. With onlyInUse, only a row whose record is in
        // use is deleted.
        if (confirm && i < l.entries && (!onlyInUse || c.rec.inUse) && c.Confirm(confirm)) {
            ResetEntry(c, l, i);
            c.repaint |= kRepaintAll;
        }
        if (c.hasRecord) c.ReloadRecord();
        return endAfterDelete;
    }
    if (IsCarry(c.Key())) {
        MoveEntry(c, l, 0, l.entries - 1);
        if (c.hasRecord) c.ReloadRecord();
        return true;
    }
    return false;
}

bool StatusCalls(CellCall& c) {
    int i = c.Index();
    // Delete is taken and does nothing.
    if (c.Key() == RK_Delete) return true;
    if (!IsCarry(c.Key())) return false;
    bool up = c.Key() == RK_CarryUp;
    // Carry up from rows 2-30 and down from rows 1-29, so only rows 1-30 move and row 0 stays
    // fixed.
    if ((up && i >= 2 && i <= 30) || (!up && i >= 1 && i <= 29)) {
        MoveEntry(c, kStCall, 0, kStCall.entries - 1);
        // jumpIndex is read after MoveEntry has set it to the other row.
        int j = c.rq.jumpIndex;
        int q = c.m.GetByte(kQueryStatus);
        // The query byte follows its entry: if it named i it now names j, and the other way round.
        if (q == i) {
            c.m.SetByte(kQueryStatus, static_cast<std::uint8_t>(j));
        } else if (q == j) {
            c.m.SetByte(kQueryStatus, static_cast<std::uint8_t>(i));
        }
    }
    return true;
}

bool UserCharacters(CellCall& c) {
    int a = Entry(kCEdit, c.Index());
    if (c.Key() == RK_Copy) {
        // The whole 22-byte glyph record, all of kCEdit.size, goes to the clipboard.
        c.app.SetClip(kClipUserChar, c.m.Data() + a, kCEdit.size);
        return true;
    }
    if (c.Key() == RK_Paste) {
        std::array<std::uint8_t, 22> glyph{};
        // The image changes only when the clipboard gives a glyph.
        if (c.app.GetClip(kClipUserChar, glyph.data(), kCEdit.size)) {
            for (int k = 0; k < kCEdit.size; ++k) c.m.SetByte(a + k, glyph[k]);
            c.repaint |= kRepaintSameRecord;
        }
        return true;
    }
    return FixedList(c, kCEdit, "GI_AppMess_Confirm_CEdit_Delete", false, false);
}

ListRecord ChannelAt(CellCall& c, int k) { return ReadRecord(1, k, c.m); }

void PutChannel(CellCall& c, ListRecord r, int k) {
    // The index is rewritten so WriteRecord stores the record in slot k.
    r.index = k;
    WriteRecord(r, c.m);
}

bool Channels(CellCall& c) {
    int i = c.Index();
    int key = c.Key();
    if (c.rq.command == CL_PMenu_TxInh) {
        // Transmit inhibit toggles only on a row in use.
        if (c.rec.inUse) {
            c.rec.txInhibit = !c.rec.txInhibit;
            c.StoreRecord();
        }
        return true;
    }
    if (c.rq.command == CL_PMenu_Clear) {
        // Clearing resets the slot from the template without asking.
        ResetEntry(c, kConv, i);
        c.ReloadRecord();
        c.repaint |= kRepaintSameRecord;
        return true;
    }
    if (key == RK_Delete) {
        // An empty row is deleted without a question.
        if (c.rec.inUse && !c.Confirm("GI_AppMess_Conv_Delete")) return true;
        // Later channels move up one slot as records, each with its new index, and the last slot
        // is reset.
        for (int k = i; k < kConv.entries - 1; ++k) PutChannel(c, ChannelAt(c, k + 1), k);
        ResetEntry(c, kConv, kConv.entries - 1);
        c.ReloadRecord();
        c.repaint |= kRepaintAll;
        return true;
    }
    if (key == RK_Copy) {
        // The channel goes to the clipboard as a record, in ToClip form, not as image bytes.
        auto clip = c.rec.ToClip();
        c.app.SetClip(kClipConvChannel, clip.data(), kChannelClipBytes);
        c.repaint |= kRepaintSameRecord;
        return true;
    }
    if (key == RK_Paste) {
        std::array<std::uint8_t, kChannelClipBytes> clip{};
        if (c.app.GetClip(kClipConvChannel, clip.data(), kChannelClipBytes)) {
            // The pasted record takes this row's index before it is stored.
            c.rec = ListRecord::FromClip(clip.data(), i);
            c.StoreRecord();
        }
        c.repaint |= kRepaintSameRecord;
        return true;
    }
    if (IsCarry(key)) {
        int j = key == RK_CarryUp ? i - 1 : i + 1;
        if (j >= 0 && j < kConv.entries) {
            // The own record is copied before slot i is overwritten by the neighbour.
            ListRecord mine = c.rec;
            PutChannel(c, ChannelAt(c, j), i);
            PutChannel(c, mine, j);
            c.ReloadRecord();
            c.rq.jump = 1;
            c.rq.jumpIndex = j;
            c.repaint |= kRepaintNeighbours;
        }
        return true;
    }
    if (key == RK_Insert) {
        // Asks only when the last channel is in use, because inserting pushes it off the list.
        if (ChannelAt(c, kConv.entries - 1).inUse && !c.Confirm("GI_AppMess_Conv_Overflow")) return true;
        // Records are shifted from the end downward, so each one is copied before it is
        // overwritten.
        for (int k = kConv.entries - 2; k >= i; --k) PutChannel(c, ChannelAt(c, k), k + 1);
        ResetEntry(c, kConv, i);
        c.ReloadRecord();
        c.repaint |= kRepaintAll;
        return true;
    }
    // Typing anywhere on an empty row starts at its receive frequency.
    if (!c.rec.inUse && c.Id() != CL_PersConv_FreqRx) {
        // Typing anywhere on an empty row starts at its receive frequency.
        c.JumpTo(CL_PersConv_FreqRx, i, key);
        return true;
    }
    return false;
}

bool BlockFrequencies(CellCall& c) {
    int i = c.Index();
    // The marker position is set on every call, whatever the key.
    c.rq.markerPos = MarkerPos::AfterText;
    if (c.Key() == RK_Delete) {
        // Only a row in use is deleted; the later rows move up and the last is reset.
        if (c.rec.inUse && i < kBlock.entries && c.Confirm("GI_AppMess_BlockFreq_Delete")) {
            RemoveEntry(c, kBlock, i);
            c.repaint |= kRepaintAll;
        }
        // The record is reloaded on every path, and the function always returns false.
        c.ReloadRecord();
        return false;
    }
    c.ReloadRecord();
    return false;
}

}  // namespace

bool CategoryStep(CellCall& c) {
    const std::uint32_t category = c.Cell().category;
    const int i = c.Index();
    switch (category) {
    case CT_CRange_I:
    case CT_CRange_G: {
        const PlainList& l = category == CT_CRange_I ? kCRangeI : kCRangeG;
        if (c.Key() == RK_Delete) {
            // For CT_CRange_I, only rows in use are deleted and the call returns true afterwards.
            // For CT_CRange_G, any row is deleted and the call returns false.
            bool onlyInUse = category == CT_CRange_I;
            return FixedList(c, l, "GI_AppMess_CRange_Delete", onlyInUse, category == CT_CRange_I);
        }
        // Without Delete, a null confirm text leaves only carry.
        return FixedList(c, l, nullptr, false, false);
    }
    case CT_5Digit: {
        // The stored count is limited to the list size before use.
        int n = std::min<int>(c.m.GetByte(k5DigitCount), k5Digit.entries);
        if (c.Key() == RK_Delete && i < n && c.Confirm("GI_AppMess_5Digit_Delete")) {
            RemoveEntry(c, k5Digit, i);
            c.m.SetByte(k5DigitCount, static_cast<std::uint8_t>(n - 1));
            c.repaint |= kRepaintAll;
            // n follows the removal, so the reset and jump below use the new count.
            n -= 1;
        }
        // A row at or past the count is reset from the template on every call, so free rows always
        // hold template bytes.
        if (i >= n && i < k5Digit.entries) ResetEntry(c, k5Digit, i);
        // Carry is taken here without moving any entry.
        if (IsCarry(c.Key())) return true;
        return FreeRowJump(c, n);
    }
    case CT_SelGrp: return FixedList(c, kSelGrp, "GI_AppMess_SelGroup_Delete", false, false);
    case CT_DirM: return FixedList(c, kDirM, "GI_AppMess_Call_Memory_Delete", false, false);
    case CT_StCall: return StatusCalls(c);
    case CT_Groups:
        return CountedList(c, kGroups, kGroupsCount,
                           std::min<int>(c.m.GetByte(kGroupsCount), kGroups.entries),
                           "GI_AppMess_Groups_Delete");
    case CT_HuntCh:
        return CountedList(c, kHuntCh, kHuntCount, std::min<int>(c.m.GetByte(kHuntCount), kHuntCh.entries),
                           "GI_AppMess_HuntCh_Delete");
    case CT_PrefNdd:
        // For this list and the next, the count comes from the current record, not from a byte
        // read here.
        return CountedList(c, kPrefNdd, LayoutOfKind(3).countAddress, c.rec.count, "GI_AppMess_Ndd_Delete");
    case CT_Aad:
        return CountedList(c, kAad, LayoutOfKind(2).countAddress, c.rec.count, "GI_AppMess_Aad_Delete");
    case CT_BlockFreq: return BlockFrequencies(c);
    case CT_Conv: return Channels(c);
    case CT_Scrm: return FixedList(c, kScrm, nullptr, false, false);
    case CT_Dtmf: return FixedList(c, kDtmf, "GI_AppMess_Dtmf_Delete", false, false);
    case CT_CEdit: return UserCharacters(c);
    default: return false;
    }
}

}  // namespace klr
