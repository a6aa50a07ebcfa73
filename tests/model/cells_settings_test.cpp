// Radio setting and maker cells on their pages: the IF frequency in BCD, the user tone, the
// scrambler warning and grey cells, the group code shown from 1, and the RSSI levels limited
// to their ranges.
#include <gtest/gtest.h>

#include "model/cell_call.h"
#include "model/image_fields.h"
#include "sheets/canvas.h"
#include "tests/model/cells_page_bench.h"

namespace klr {
namespace {

using test::PageBench;

// The expected bytes 16..18 read as BCD digits of the frequency in kHz, with 0x80 in byte 16
// marking a negative value. So 45.05 gives 04 50 50, that is 45050 kHz.
TEST(MakerCells, IfFrequencyTakesWholeStepsOf25Kilohertz) {
    struct Case {
        const char* text;
        std::uint8_t b16, b17, b18;
        const char* shown;
    };
    // The cases share one bench and run in order, so the refused 45.06 shows the bytes left by the
    // 45.05 case before it.
    const Case cases[] = {
        {"45.05", 0x04, 0x50, 0x50, " 45.05000"},
        {"45.06", 0x04, 0x50, 0x50, " 45.05000"},  // not a multiple of 25 kHz: ignored
        {"-10.7", 0x81, 0x07, 0x00, "-10.70000"},
        {"120", 0x09, 0x99, 0x75, " 99.97500"},  // limited to 99.975
    };
    PageBench b(kModelMpt);
    b.Open("GI_Sheet_Maker_Receiver");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        b.Type(CL_Maker_IFFrequency, 0, k.text);
        EXPECT_EQ(b.M().GetByte(16), k.b16);
        EXPECT_EQ(b.M().GetByte(17), k.b17);
        EXPECT_EQ(b.M().GetByte(18), k.b18);
        EXPECT_EQ(b.Text(CL_Maker_IFFrequency, 0), k.shown);
    }
}

// Tones are 16-bit tenths of hertz at 1191. The test shows 3000 as the top and 600 as the bottom:
// Space from 3000 goes to 600, and Backspace from 600 back to 3000.
TEST(CtcssCells, UserToneInTenthsOfHertzWrapsAtItsEnds) {
    PageBench b(kModelMpt);
    b.Open("GI_Sheet_Ctcss");
    SetB16(b.M(), 1191, 885);
    EXPECT_EQ(PageBench::Trim(b.Text(CL_Ctcss_UserCTCSS, 0)), "88.5");
    // A different value is stored first, so the typed "88.5" itself must write 885.
    SetB16(b.M(), 1191, 1000);
    b.Type(CL_Ctcss_UserCTCSS, 0, "88.5");
    EXPECT_EQ(GetB16(b.M(), 1191), 885);
    SetB16(b.M(), 1191, 3000);
    b.Press(CL_Ctcss_UserCTCSS, 0, ' ');
    EXPECT_EQ(GetB16(b.M(), 1191), 600);
    b.Press(CL_Ctcss_UserCTCSS, 0, 8);
    EXPECT_EQ(GetB16(b.M(), 1191), 3000);
}

TEST(SetModeCells, ScramblerWarnsWhenItsCodeIsOff) {
    struct Case {
        int setting;
        int code;  // of the setting's code slot
        bool warning;
    };
    const Case cases[] = {{2, 0, true}, {2, 7, false}, {0, 0, false}, {5, 0, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.setting);
        PageBench b(kModelMpt);
        // All five code slots start nonzero, so only the slot a case writes can be off.
        for (int i = 0; i < 5; ++i) b.M().SetByte(1258 + i, 9);
        b.M().SetByte(154, static_cast<std::uint8_t>(k.setting));
        // Setting s uses the code slot at 1257 + s: setting 2 is byte 1259 and setting 5 byte
        // 1262. Setting 0 writes nothing and never warns.
        if (k.setting) b.M().SetByte(1257 + k.setting, static_cast<std::uint8_t>(k.code));
        b.Open("GI_Sheet_SetMode");
        EXPECT_EQ(b.Warning(CL_Set_Scrambler, 0), k.warning);
    }
}

// Byte 1256 holds the group code in its low two bits, shown plus one. Backspace from 0 wraps to 3
// (0xF7, shown "4"), Space wraps back to 0, and typed "3" stores 2.
TEST(ScramblerCells, GroupCodeShownFromOneAndGreyForTheSecondType) {
    PageBench b(kModelMpt);
    b.M().SetByte(1256, 0xF4);  // type bit clear, group code 0, other fields set
    b.Open("GI_Sheet_Scrambler");
    EXPECT_EQ(PageBench::Trim(b.Text(CL_Scrm_GroupCode, 0)), "1");
    b.Press(CL_Scrm_GroupCode, 0, 8);
    EXPECT_EQ(b.M().GetByte(1256), 0xF7);
    EXPECT_EQ(PageBench::Trim(b.Text(CL_Scrm_GroupCode, 0)), "4");
    b.Press(CL_Scrm_GroupCode, 0, ' ');
    EXPECT_EQ(b.M().GetByte(1256), 0xF4);
    b.Type(CL_Scrm_GroupCode, 0, "3");
    EXPECT_EQ(b.M().GetByte(1256), 0xF6);

    // Each draw gets a fresh canvas, so the colour comes from that draw alone. 0xF6 has bit 0x08
    // clear and 0xFE has it set, which makes all three cells grey.
    for (int id : {CL_Scrm_GroupCode, CL_Scrm_SynchronousCapture, CL_Scrm_ToneStartTiming}) {
        auto [c, r] = b.Where(id, 0);
        b.M().SetByte(1256, 0xF6);
        NullCanvas plain;
        b.sheet->CellDisplay(c, r, &plain);
        EXPECT_NE(plain.FontColour(), kColourGrey) << CellName(id);
        b.M().SetByte(1256, 0xFE);
        NullCanvas grey;
        b.sheet->CellDisplay(c, r, &grey);
        EXPECT_EQ(grey.FontColour(), kColourGrey) << CellName(id);
    }
}

// From the cases, level 0 keeps -120..-100 and level 2 keeps -100..-70; a typed value beyond
// either end becomes that end.
TEST(CommonCells, RssiLevelsAreLimitedToTheirRanges) {
    struct Case {
        int id;
        int address;
        const char* text;
        int stored;
    };
    const Case cases[] = {
        {CL_Comm_RSSIL0, 4339, "-130", -120}, {CL_Comm_RSSIL0, 4339, "-90", -100},
        {CL_Comm_RSSIL0, 4339, "-110", -110}, {CL_Comm_RSSIL2, 4340, "-60", -70},
        {CL_Comm_RSSIL2, 4340, "-130", -100},
    };
    PageBench b(kModelMpt);
    b.Open("GI_Sheet_Common");
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(CellName(k.id)) + " " + k.text);
        b.Type(k.id, 0, k.text);
        // Levels are negative, so the byte is read as a signed 8-bit value.
        EXPECT_EQ(static_cast<std::int8_t>(b.M().GetByte(k.address)), k.stored);
    }
    // A stored level outside the range is repaired as soon as the cell is shown.
    b.M().SetByte(4339, 0);
    // Stored 0 is above level 0's top, so merely showing the cell writes -100 back.
    EXPECT_EQ(PageBench::Trim(b.Text(CL_Comm_RSSIL0, 0)), "-100");
    EXPECT_EQ(static_cast<std::int8_t>(b.M().GetByte(4339)), -100);
}

}  // namespace
}  // namespace klr
