// List commands of the category step on every list: delete with its confirmation, insert,
// carry, copy, paste, clear, transmit inhibit, free rows and counts.
#include <gtest/gtest.h>

#include "model/image_fields.h"
#include "model/list_record.h"
#include "tests/model/cell_bench.h"

namespace klr {
namespace {

using test::CellBench;

// Entry k of a list filled with the byte k + 1 (template: 0xEE everywhere).
void Fill(CellBench& b, int address, int entries, int size) {
    // Entry k holds k + 1 in every byte, so for lists of up to 100 entries no filled value is 0 or
    // the template's 0xEE. After a move, an entry's first byte tells which entry it was: the value
    // 3 in row 1 means old entry 2 moved up.
    for (int k = 0; k < entries; ++k) {
        for (int j = 0; j < size; ++j)
            b.M().SetByte(address + size * k + j, static_cast<std::uint8_t>(k + 1));
    }
}

// A template full of 0xEE makes any entry reset from the template stand out against the k + 1
// pattern.
void TemplateFill(CellBench& b) { b.T().Fill(0xEE); }

// Only the first byte of entry k is read, which under Fill names the entry's origin.
int EntryByte(CellBench& b, int address, int size, int k) { return b.M().GetByte(address + size * k); }

// Marks channel k of the 18-byte records at 608 as in use. Receive and transmit frequency both
// become rxHz, bytes 8 and 10 get 0x80, and byte 12 is cleared, which these tests treat as the
// in-use flag.
void UseChannel(CellBench& b, int k, std::uint32_t rxHz) {
    int a = 608 + 18 * k;
    SetB32(b.M(), a, rxHz);
    SetB32(b.M(), a + 4, rxHz);
    b.M().SetByte(a + 8, 0x80);
    b.M().SetByte(a + 10, 0x80);
    b.M().SetByte(a + 12, 0x00);
}

TEST(CountedLists, DeleteMovesTheLaterEntriesUpAfterConfirmation) {
    struct Case {
        const char* name;
        std::uint32_t category;
        int id;
        int address, entries, size, countAddress;
    } cases[] = {
        {"hunt channels", CT_HuntCh, CL_HuntNCh, 3791, 40, 3, 3790},
        {"groups", CT_Groups, CL_CallGroup_Number, 3384, 16, 4, 3383},
        {"5-digit codes", CT_5Digit, CL_Pers5digit_chars, 3523, 40, 6, 3522},
        {"area addresses", CT_Aad, CL_Aad_Value, 3914, 100, 2, 3913},
        {"preferred NDD", CT_PrefNdd, CL_Ndd_Value, 4140, 4, 4, 4139},
    };
    // Each counted list has its count byte just before the entries. The count is at most 5 and at
    // least two below the length, so there are rows past the count for the last check. For the
    // four-entry NDD list, min(5, 2) gives a count of 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellBench b;
        TemplateFill(b);
        Fill(b, c.address, c.entries, c.size);
        int count = std::min(5, c.entries - 2);
        b.M().SetByte(c.countAddress, static_cast<std::uint8_t>(count));

        // The first Delete is answered with Cancel, so one box appears and neither the entry nor
        // the count changes.
        b.ui.Answer(MsgAnswer::Cancel);
        b.Key(c.category, c.id, 1, RK_Delete);
        EXPECT_EQ(b.ui.Boxes().size(), 1u);
        EXPECT_EQ(EntryByte(b, c.address, c.size, 1), 2);  // Cancel: unchanged
        EXPECT_EQ(b.M().GetByte(c.countAddress), count);

        // The confirmed Delete removes entry 1. Old entry 2 (value 3) moves up, the last filled
        // value lands one row from the end, the freed last row comes from the template, the count
        // drops by one, and the whole grid repaints.
        test::Answer del = b.Key(c.category, c.id, 1, RK_Delete);
        EXPECT_EQ(b.ui.Boxes().size(), 2u);
        EXPECT_EQ(b.ui.Boxes()[1].icon, MsgIcon::Warning);
        EXPECT_EQ(b.ui.Boxes()[1].buttons, MsgButtons::OkCancel);
        EXPECT_EQ(EntryByte(b, c.address, c.size, 0), 1);
        EXPECT_EQ(EntryByte(b, c.address, c.size, 1), 3);
        EXPECT_EQ(EntryByte(b, c.address, c.size, c.entries - 2), c.entries);
        EXPECT_EQ(EntryByte(b, c.address, c.size, c.entries - 1), 0xEE);  // from the template
        EXPECT_EQ(b.M().GetByte(c.countAddress), count - 1);
        EXPECT_EQ(del.repaint & kRepaintAll, kRepaintAll);

        // A row past the end asks nothing and changes nothing.
        b.Key(c.category, c.id, count + 1, RK_Delete);
        // No second box appears, so the out-of-range row is turned away before any confirmation is
        // asked.
        EXPECT_EQ(b.ui.Boxes().size(), 2u);
        EXPECT_EQ(b.M().GetByte(c.countAddress), count - 1);
    }
}

// With a count of 5, deleting row 3 shifts every later row of the full 40-entry area. Row 3 gets
// old entry 4 (value 5), row 38 gets old entry 39 (value 40), and row 39 comes from the template.
TEST(CountedLists, HuntListDeleteOfEntryThreeOfFive) {
    CellBench b;
    TemplateFill(b);
    Fill(b, 3791, 40, 3);
    b.M().SetByte(3790, 5);
    b.Key(CT_HuntCh, CL_HuntNCh, 3, RK_Delete);
    EXPECT_EQ(EntryByte(b, 3791, 3, 3), 5);
    EXPECT_EQ(EntryByte(b, 3791, 3, 38), 40);
    EXPECT_EQ(EntryByte(b, 3791, 3, 39), 0xEE);
    EXPECT_EQ(b.M().GetByte(3790), 4);
    b.Key(CT_HuntCh, CL_HuntNCh, 7, RK_Delete);  // row 7 of 4: nothing
    // Only the box from the first Delete exists, and row 7 still holds its filled value 7 + 1 = 9.
    EXPECT_EQ(b.ui.Boxes().size(), 1u);
    EXPECT_EQ(EntryByte(b, 3791, 3, 7), 9);
}

// Three groups are in use. Carrying row 2 up swaps it with row 1 and jumps the cursor to row 1,
// repainting the neighbours. Carrying row 2 down would leave the used part, so row 3 keeps 4, and
// row 0 has nothing above it.
TEST(CountedLists, CarriesStayInsideTheEntriesInUse) {
    CellBench b;
    Fill(b, 3384, 16, 4);
    b.M().SetByte(3383, 3);
    test::Answer up = b.Key(CT_Groups, CL_CallGroup_Number, 2, RK_CarryUp);
    EXPECT_EQ(EntryByte(b, 3384, 4, 1), 3);
    EXPECT_EQ(EntryByte(b, 3384, 4, 2), 2);
    EXPECT_EQ(up.rq.jump, 1);
    EXPECT_EQ(up.rq.jumpIndex, 1);
    EXPECT_EQ(up.repaint & kRepaintNeighbours, kRepaintNeighbours);
    b.Key(CT_Groups, CL_CallGroup_Number, 2, RK_CarryDown);  // the last entry in use
    EXPECT_EQ(EntryByte(b, 3384, 4, 3), 4);
    b.Key(CT_Groups, CL_CallGroup_Number, 0, RK_CarryUp);
    EXPECT_EQ(EntryByte(b, 3384, 4, 0), 1);
}

// With 2 hunt entries, a digit typed on row 5 is not taken there. The answer asks for a jump to
// row 4 and carries the key '7' along to be replayed.
TEST(CountedLists, FreeRowsFallBackToTheFirstFreeRow) {
    CellBench b;
    b.M().SetByte(3790, 2);
    test::Answer far = b.Key(CT_HuntCh, CL_HuntNCh, 5, '7');
    EXPECT_EQ(far.rq.jump, 1);
    EXPECT_EQ(far.rq.jumpIndex, 4);
    EXPECT_EQ(far.rq.repeatKey, '7');
    EXPECT_EQ(b.Show(CT_HuntCh, CL_HuntNCh, 2).text, "");  // the first free row is empty
    // Committing on row 2, right after the used rows, appends an entry. The count goes from 2 to
    // 3, and 120 is written as a 16-bit value at entry 2, 3791 + 2 * 3.
    test::Answer add = b.Commit(CT_HuntCh, CL_HuntNCh, 2, "120");
    EXPECT_EQ(b.M().GetByte(3790), 3);
    EXPECT_EQ(GetB16(b.M(), 3791 + 6), 120);
    EXPECT_EQ(add.repaint & kRepaintAll, kRepaintAll);
    // Row numbers: white numbers, then the end-of-list marks.
    EXPECT_EQ(b.Show(CT_HuntCh, CL_HuntNNo, 2).text, "3 ");
    EXPECT_EQ(b.Show(CT_HuntCh, CL_HuntNNo, 3).text, "<new>");
    EXPECT_EQ(b.Show(CT_HuntCh, CL_HuntNNo, 9).text, "-");
}

// Each code is committed on the row after the last used one. Any repeat key in the answer is
// replayed at its jump row until none is left. The final order 250, 21, 25 differs from the typing
// order 25, 250, 21.
TEST(CountedLists, FiveDigitCodesSortThemselves) {
    CellBench b;
    b.M().SetByte(3522, 0);
    for (const char* code : {"25", "250", "21"}) {
        int row = b.M().GetByte(3522);
        CellBench* bench = &b;
        // Commit on the first free row, then follow the repeat key as the grid does.
        test::Answer a = bench->Commit(CT_5Digit, CL_Pers5digit_chars, row, code);
        while (a.rq.repeatKey) a = bench->Key(CT_5Digit, CL_Pers5digit_chars, a.rq.jumpIndex, a.rq.repeatKey);
    }
    EXPECT_EQ(b.Show(CT_5Digit, CL_Pers5digit_chars, 0).text, "250 ");
    EXPECT_EQ(b.Show(CT_5Digit, CL_Pers5digit_chars, 1).text, "21 ");
    EXPECT_EQ(b.Show(CT_5Digit, CL_Pers5digit_chars, 2).text, "25 ");
}

// For every fixed list, one entry is filled with 0x11. A cancelled Delete keeps it, and a
// confirmed Delete copies every byte back from the 0xEE template. Each Delete shows one box.
TEST(FixedLists, DeleteResetsTheEntryFromTheTemplate) {
    struct Case {
        const char* name;
        std::uint32_t category;
        int id;
        int address, size, index;
    } cases[] = {
        {"selective groups", CT_SelGrp, CL_SelGrp_Text, 2492, 31, 15},
        {"call memories", CT_DirM, CL_DirM_Text, 1748, 31, 23},
        {"dtmf codes", CT_Dtmf, CL_DtmfCode, 1204, 13, 3},
        {"user characters", CT_CEdit, CL_Pcg, 224, 22, 15},
        {"group call ranges", CT_CRange_G, CL_Person_CRangeGrp_Min, 4373, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellBench b;
        TemplateFill(b);
        for (int j = 0; j < c.size; ++j) b.M().SetByte(c.address + c.size * c.index + j, 0x11);
        b.ui.Answer(MsgAnswer::Cancel);
        b.Key(c.category, c.id, c.index, RK_Delete);
        EXPECT_EQ(EntryByte(b, c.address, c.size, c.index), 0x11);
        b.Key(c.category, c.id, c.index, RK_Delete);
        // The DTMF count (byte 0) is then limited to 24 by the code cell, which still runs.
        for (int j = c.category == CT_Dtmf ? 1 : 0; j < c.size; ++j) {
            EXPECT_EQ(b.M().GetByte(c.address + c.size * c.index + j), 0xEE);
        }
        EXPECT_EQ(b.ui.Boxes().size(), 2u);
    }
}

// With the CPS model and an empty range, Delete asks nothing. Once the first 16-bit value is 5,
// Delete asks once and clears it to 0.
TEST(FixedLists, IndividualCallRangesAskOnlyForRangesInUse) {
    CellBench b;
    b.app.ModelType = kModelCps;
    b.Key(CT_CRange_I, CL_Person_CRangeInd_Min, 0, RK_Delete);
    EXPECT_TRUE(b.ui.Boxes().empty());
    SetB16(b.M(), 4349, 5);
    b.Key(CT_CRange_I, CL_Person_CRangeInd_Min, 0, RK_Delete);
    EXPECT_EQ(b.ui.Boxes().size(), 1u);
    EXPECT_EQ(GetB16(b.M(), 4349), 0);
}

// Carrying the last row up swaps the last two entries: for 24 call memories, rows 22 and 23 end up
// holding 24 and 23. Carrying the last row down finds no neighbour and keeps entries - 1.
TEST(FixedLists, CarryExchangesNeighboursInsideTheList) {
    struct Case {
        const char* name;
        std::uint32_t category;
        int id;
        int address, entries, size;
    } cases[] = {
        {"selective groups", CT_SelGrp, CL_SelGrp_Text, 2492, 16, 31},
        {"call memories", CT_DirM, CL_DirM_Text, 1748, 24, 31},
        {"scrambler codes", CT_Scrm, CL_Scrm_Code, 1258, 5, 1},
        {"dtmf codes", CT_Dtmf, CL_DtmfCode, 1204, 4, 13},
        {"user characters", CT_CEdit, CL_Pcg, 224, 16, 22},
        {"individual call ranges", CT_CRange_I, CL_Person_CRangeInd_Min, 4349, 6, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellBench b;
        Fill(b, c.address, c.entries, c.size);
        b.Key(c.category, c.id, c.entries - 1, RK_CarryUp);
        EXPECT_EQ(EntryByte(b, c.address, c.size, c.entries - 2), c.entries);
        EXPECT_EQ(EntryByte(b, c.address, c.size, c.entries - 1), c.entries - 1);
        b.Key(c.category, c.id, c.entries - 1, RK_CarryDown);  // nothing below the last
        EXPECT_EQ(EntryByte(b, c.address, c.size, c.entries - 1), c.entries - 1);
    }
}

// Row 30 carried down keeps its value 31, so it does not move. Rows 1 and 2 swap, and the byte at
// 182 goes from 2 to 1 with the moved entry. Row 0 is left alone, and Delete on row 5 is taken
// without a box or change.
TEST(StatusCalls, OnlyTheMiddleEntriesMoveAndTheQueryFollows) {
    CellBench b;
    Fill(b, 2988, 32, 12);
    b.M().SetByte(182, 2);
    b.Key(CT_StCall, CL_CallSC_Text, 30, RK_CarryDown);
    EXPECT_EQ(EntryByte(b, 2988, 12, 30), 31);
    b.Key(CT_StCall, CL_CallSC_Text, 2, RK_CarryUp);
    EXPECT_EQ(EntryByte(b, 2988, 12, 1), 3);
    EXPECT_EQ(EntryByte(b, 2988, 12, 2), 2);
    EXPECT_EQ(b.M().GetByte(182), 1);
    b.Key(CT_StCall, CL_CallSC_Text, 1, RK_CarryUp);  // entry 0 never moves
    EXPECT_EQ(EntryByte(b, 2988, 12, 0), 1);
    b.Key(CT_StCall, CL_CallSC_Text, 5, RK_Delete);  // consumed
    EXPECT_TRUE(b.ui.Boxes().empty());
    EXPECT_EQ(EntryByte(b, 2988, 12, 5), 6);
}

// All 32 channels are in use, 150 MHz plus 5 kHz steps. Insert on row 0 would push channel 31 off
// the end, so it asks first, and Cancel keeps channel 1 at 150.005 MHz. Once confirmed, every
// channel moves down one, and row 31 holds old channel 30, 150000000 + 30 * 5000 = 150150000.
TEST(Channels, DeleteInsertClearAndInhibit) {
    CellBench b;
    TemplateFill(b);
    for (int k = 0; k < 32; ++k) UseChannel(b, k, 150000000u + 5000u * static_cast<std::uint32_t>(k));
    auto rx = [&](int k) { return ReadRecord(1, k, b.M()).rxHz; };

    b.ui.Answer(MsgAnswer::Cancel);
    b.Key(CT_Conv, CL_PersConv_ToneRx, 0, RK_Insert);  // channel 31 in use: asks first
    EXPECT_EQ(b.ui.Boxes().size(), 1u);
    EXPECT_EQ(rx(1), 150005000u);
    b.Key(CT_Conv, CL_PersConv_ToneRx, 0, RK_Insert);
    EXPECT_EQ(rx(1), 150000000u);
    EXPECT_EQ(rx(31), 150150000u);        // old channel 30; old 31 dropped
    EXPECT_EQ(b.M().GetByte(608), 0xEE);  // channel 0 is the template's

    // Delete on row 0 moves the former channel 0 (150 MHz, now in row 1) back up and refills row
    // 31 from the template.
    UseChannel(b, 0, 146025000u);
    b.Key(CT_Conv, CL_PersConv_FreqRx, 0, RK_Delete);
    EXPECT_EQ(rx(0), 150000000u);
    EXPECT_EQ(b.M().GetByte(608 + 31 * 18), 0xEE);

    // Transmit inhibit and clear come as menu commands on the transmit cell. Clear resets only
    // channel 3's record from the template.
    b.Command(CT_Conv, CL_PersConv_FreqTx, 3, CL_PMenu_TxInh);
    EXPECT_TRUE(ReadRecord(1, 3, b.M()).txInhibit);
    b.Command(CT_Conv, CL_PersConv_FreqTx, 3, CL_PMenu_Clear);
    EXPECT_EQ(b.M().GetByte(608 + 3 * 18), 0xEE);
    EXPECT_EQ(b.app.modifiedNotices, 5);  // every key and command told the application
}

// Channel 5 is first marked unused. Copy from channel 4 fills a channel-sized clipboard, and Paste
// onto 5 brings both the frequency and the in-use state. Carrying 5 down swaps it with channel 6
// and jumps the cursor to 6.
TEST(Channels, CopyPasteAndCarry) {
    CellBench b;
    UseChannel(b, 4, 146025000u);
    b.M().SetByte(608 + 5 * 18 + 12, 0x80);
    b.Key(CT_Conv, CL_PersConv_FreqRx, 4, RK_Copy);
    EXPECT_TRUE(b.app.CanPaste(kClipConvChannel, kChannelClipBytes));
    b.Key(CT_Conv, CL_PersConv_FreqRx, 5, RK_Paste);
    EXPECT_EQ(ReadRecord(1, 5, b.M()).rxHz, 146025000u);
    EXPECT_TRUE(ReadRecord(1, 5, b.M()).inUse);
    UseChannel(b, 6, 160000000u);
    test::Answer down = b.Key(CT_Conv, CL_PersConv_FreqRx, 5, RK_CarryDown);
    EXPECT_EQ(ReadRecord(1, 6, b.M()).rxHz, 146025000u);
    EXPECT_EQ(ReadRecord(1, 5, b.M()).rxHz, 160000000u);
    EXPECT_EQ(down.rq.jumpIndex, 6);
    b.Key(CT_Conv, CL_PersConv_FreqRx, 31, RK_CarryDown);  // nothing below the last channel
}

// Channel 2 is unused. A digit on its transmit tone cell is sent to the receive frequency of the
// same row, with the key to replay. Replayed there, it opens the editor with "1" already typed.
TEST(Channels, TypingOnAnEmptyRowStartsAtItsReceiveFrequency) {
    CellBench b;
    b.M().SetByte(608 + 2 * 18 + 12, 0x80);
    test::Answer a = b.Key(CT_Conv, CL_PersConv_ToneTx, 2, '1');
    EXPECT_EQ(a.rq.jump, 1);
    EXPECT_EQ(a.rq.jumpId, CL_PersConv_FreqRx);
    EXPECT_EQ(a.rq.jumpIndex, 2);
    EXPECT_EQ(a.rq.repeatKey, '1');
    test::Answer rx = b.Key(CT_Conv, CL_PersConv_FreqRx, 2, '1');
    EXPECT_EQ(rx.result, HandleResult::OpenEditor);
    EXPECT_EQ(rx.text, "1");
}

// Glyphs are 22-byte entries from 224 on. Pasting glyph 0 onto row 3 copies all 22 bytes, which is
// checked on the last byte.
TEST(UserCharacters, CopyAndPasteAGlyph) {
    CellBench b;
    for (int j = 0; j < 22; ++j) b.M().SetByte(224 + j, static_cast<std::uint8_t>(j));
    b.Key(CT_CEdit, CL_Pcg, 0, RK_Copy);
    b.Key(CT_CEdit, CL_Pcg, 3, RK_Paste);
    EXPECT_EQ(b.M().GetByte(224 + 3 * 22 + 21), 21);
}

// Carries are hidden where a row cannot move: blocked frequencies, status call row 31 and the
// 5-digit list. Paste stays disabled until the same list has something copied, so a copied channel
// does not enable paste on user characters.
TEST(ContextMenu, StatesFollowTheCurrentCell) {
    CellBench b;
    UseChannel(b, 0, 146025000u);
    EXPECT_TRUE(b.MenuState(CT_BlockFreq, CL_NetBlock_FreqRx, 2, CL_PMenu_CarryUp) & kStateHidden);
    EXPECT_FALSE(b.MenuState(CT_Conv, CL_PersConv_FreqRx, 2, CL_PMenu_CarryDown) & kStateHidden);
    EXPECT_TRUE(b.MenuState(CT_StCall, CL_CallSC_Text, 31, CL_PMenu_CarryUp) & kStateHidden);
    EXPECT_TRUE(b.MenuState(CT_5Digit, CL_Pers5digit_chars, 2, CL_PMenu_CarryUp) & kStateHidden);

    EXPECT_TRUE(b.MenuState(CT_Conv, CL_PersConv_FreqRx, 0, CL_PMenu_Paste) & kStateDisabled);
    b.Key(CT_Conv, CL_PersConv_FreqRx, 0, RK_Copy);
    EXPECT_FALSE(b.MenuState(CT_Conv, CL_PersConv_FreqRx, 1, CL_PMenu_Paste) & kStateDisabled);
    EXPECT_TRUE(b.MenuState(CT_CEdit, CL_Pcg, 1, CL_PMenu_Paste) & kStateDisabled);

    // Transmit inhibit is plain on the transmit cell, checked once set, and hidden on the receive
    // cell. On an unused channel it is disabled.
    std::uint8_t tx = b.MenuState(CT_Conv, CL_PersConv_FreqTx, 0, CL_PMenu_TxInh);
    EXPECT_FALSE(tx & (kStateHidden | kStateDisabled | kStateChecked));
    b.Command(CT_Conv, CL_PersConv_FreqTx, 0, CL_PMenu_TxInh);
    EXPECT_TRUE(b.MenuState(CT_Conv, CL_PersConv_FreqTx, 0, CL_PMenu_TxInh) & kStateChecked);
    EXPECT_TRUE(b.MenuState(CT_Conv, CL_PersConv_FreqRx, 0, CL_PMenu_TxInh) & kStateHidden);
    b.M().SetByte(608 + 18 + 12, 0x80);
    EXPECT_TRUE(b.MenuState(CT_Conv, CL_PersConv_FreqTx, 1, CL_PMenu_TxInh) & kStateDisabled);
}

// Showing a cell repaints nothing, runs no warning check and jumps to the cell itself. A commit
// repaints the same id and index and gives one warning check and one modified notice. Double click
// and the Edit command both open the editor with the stored text, and the command reads 0
// afterwards.
TEST(Frame, RepaintOnlyForInteractiveRequestsAndNoticesAfterInput) {
    CellBench b;
    test::Answer shown = b.Show(CT_Null, CL_Person_OwnPrefix);
    EXPECT_EQ(shown.repaint, 0);
    EXPECT_EQ(b.app.warningChecks, 0);
    EXPECT_EQ(shown.rq.jumpId, CL_Person_OwnPrefix);
    test::Answer typed = b.Commit(CT_Null, CL_Person_OwnPrefix, 0, "205");
    EXPECT_EQ(typed.repaint, kRepaintSameIdIndex);
    EXPECT_EQ(b.app.warningChecks, 1);
    EXPECT_EQ(b.app.modifiedNotices, 1);
    test::Answer dbl = b.Key(CT_Null, CL_Person_OwnPrefix, 0, RK_DblClick);  // acts as Enter
    EXPECT_EQ(dbl.result, HandleResult::OpenEditor);
    EXPECT_EQ(dbl.text, "205");
    test::Answer edit = b.Command(CT_Null, CL_Person_OwnPrefix, 0, CL_PMenu_Edit);
    EXPECT_EQ(edit.result, HandleResult::OpenEditor);
    EXPECT_EQ(edit.rq.command, 0);
}

// Check cells only read the image. The identity check warns once the value at 3373 goes from 25 to
// 95, but only in its MPT form. A group byte of 0x12 trips the group check. The hunt check warns
// for one entry of 300, not for 150, with 100 and 200 stored at 3776 and 3778.
TEST(CheckCells, SummariseTheWatchedCells) {
    CellBench b;
    SetB16(b.M(), 3514, 20);
    SetB16(b.M(), 3516, 200);
    SetB16(b.M(), 3518, 89);
    SetB16(b.M(), 3520, 99);
    SetB16(b.M(), 3373, 25);
    for (int i = 0; i < 16; ++i) {
        for (int k = 0; k < 16; ++k) b.M().SetByte(2492 + 31 * i + 12 + k, 0xFF);
    }
    EXPECT_FALSE(b.Show(CT_Null, CL_Check_Person_Identity_Mpt).warning);
    EXPECT_FALSE(b.Show(CT_Null, CL_Check_SelGrp_Error).warning);
    SetB16(b.M(), 3373, 95);  // beyond the own individual fleet
    EXPECT_TRUE(b.Show(CT_Null, CL_Check_Person_Identity_Mpt).warning);
    EXPECT_FALSE(b.Show(CT_Null, CL_Check_Person_Identity_Cps).warning);  // asks only in CPS
    b.M().SetByte(2492 + 31 * 7 + 12, 0x12);                              // "12" is no group of the own fleet
    EXPECT_TRUE(b.Show(CT_Null, CL_Check_SelGrp_Error).warning);
    EXPECT_EQ(b.M().GetByte(2492 + 31 * 7 + 13), 0xFF);  // the check changed nothing
    b.M().SetByte(3790, 1);
    SetB16(b.M(), 3776, 100);
    SetB16(b.M(), 3778, 200);
    SetB16(b.M(), 3791, 300);
    EXPECT_TRUE(b.Show(CT_Null, CL_Check_Hunt_Normal).warning);
    SetB16(b.M(), 3791, 150);
    EXPECT_FALSE(b.Show(CT_Null, CL_Check_Hunt_Normal).warning);
    b.M().SetByte(3790, 0);  // an empty hunt list warns
    EXPECT_TRUE(b.Show(CT_Null, CL_Check_Hunt_Normal).warning);
}

}  // namespace
}  // namespace klr
