// Typed input the cells cannot store as typed: refused with the reason, or limited with a note
// saying what was stored; input stored as typed gives no note.
#include <gtest/gtest.h>

#include "model/frequency_grid.h"
#include "model/image_fields.h"
#include "model/number_text.h"
#include "tests/model/cell_bench.h"
#include "tests/support/input_note_cases.h"

namespace klr {
namespace {

using test::CellBench;
using test::Outcome;

// Each case starts from a fresh CellBench. The shown text and a copy of the image are taken before
// the commit, so a refusal can be checked against both, down to every byte of the image.
TEST(InputNotes, EachCellFamilyRefusesLimitsOrStoresWithTheReason) {
    for (const test::InputNoteCase& c : test::InputNoteCases()) {
        SCOPED_TRACE(std::string(c.cell) + " = '" + c.typed + "'");
        CellBench b;
        if (c.category == CT_Conv) b.M().SetByte(608 + 18 * c.index + 12, 0);  // the channel in use
        const std::string before = b.Show(c.category, c.id, c.index).text;
        cmcEeprom image;
        image.Assign(b.M());
        b.Commit(c.category, c.id, c.index, c.typed);
        const std::vector<InputNote> notes = b.app.TakeInputNotes();
        const std::string shown = TrimText(b.Show(c.category, c.id, c.index).text);
        // Stored input must give no note. notes.front() in the failure message runs only when the
        // expectation fails, which means the vector is not empty.
        if (c.outcome == Outcome::Stored) {
            EXPECT_TRUE(notes.empty()) << notes.front().text;
            EXPECT_EQ(shown, c.shown);
            continue;
        }
        // Refused and limited input each give exactly one note. Its verdict must match the case,
        // and its text must contain the case's reason.
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].verdict,
                  c.outcome == Outcome::Refused ? InputVerdict::Refused : InputVerdict::Limited);
        EXPECT_NE(notes[0].text.find(c.says), std::string::npos) << notes[0].text;
        // A refusal leaves the shown text (compared trimmed) and the whole image as they were.
        // Limited input instead shows what was actually stored.
        if (c.outcome == Outcome::Refused) {
            EXPECT_EQ(TrimText(b.Show(c.category, c.id, c.index).text), TrimText(before));
            EXPECT_TRUE(b.M().Equals(image)) << "a refused text changed the image";
        } else {
            EXPECT_EQ(shown, c.shown);
        }
    }
}

// Channel records start at 608 and are 18 bytes apart. Byte 12 at 0x80 marks channels 1 to 31
// unused, and clearing it on channel 0 leaves only that one in use. The 999.5 MHz input is kept as
// 999500000 Hz in the first four bytes and only marked.
TEST(InputNotes, AFrequencyOutsideTheBandIsKeptAndMarked) {
    CellBench b;
    for (int k = 1; k < 32; ++k) b.M().SetByte(608 + 18 * k + 12, 0x80);  // only channel 0 in use
    b.M().SetByte(608 + 12, 0);
    b.Commit(CT_Conv, CL_PersConv_FreqRx, 0, "999.5");
    EXPECT_EQ(GetB32(b.M(), 608), 999500000u);
    const test::Answer rx = b.Show(CT_Conv, CL_PersConv_FreqRx, 0);
    EXPECT_TRUE(rx.warning);
    EXPECT_NE(rx.rq.warningText.find("999.50000 MHz is outside the radio's band"), std::string::npos)
        << rx.rq.warningText;
    EXPECT_TRUE(b.Show(CT_Conv, CL_PersConv_FreqTx, 0).warning);  // the transmit side followed
    EXPECT_TRUE(b.Show(CT_Null, CL_Check_Conv_Band, 0).warning);
    // Inhibited, the transmit side sends nothing: only the receive side is marked.
    b.Commit(CT_Conv, CL_PersConv_FreqRx, 0, "446.1");
    // The transmit side is set to 999.5, and Space on the transmit cell then inhibits it, so the
    // out-of-band transmit frequency is no longer marked anywhere.
    b.Commit(CT_Conv, CL_PersConv_FreqTx, 0, "999.5");
    b.Key(CT_Conv, CL_PersConv_FreqTx, 0, RK_Space);
    EXPECT_FALSE(b.Show(CT_Conv, CL_PersConv_FreqRx, 0).warning);
    EXPECT_FALSE(b.Show(CT_Conv, CL_PersConv_FreqTx, 0).warning);
    EXPECT_FALSE(b.Show(CT_Null, CL_Check_Conv_Band, 0).warning);
    // Both band edges count as inside; 5 kHz past either edge is outside.
    for (std::uint32_t hz : {kBandLowHz, kBandHighHz}) EXPECT_TRUE(InRadioBand(hz));
    for (std::uint32_t hz : {kBandLowHz - 5000, kBandHighHz + 5000}) EXPECT_FALSE(InRadioBand(hz));
}

}  // namespace
}  // namespace klr
