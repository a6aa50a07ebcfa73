// The value codecs through the cells that use them: text commits, keys and display texts, with
// refused input leaving the image as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "model/cell_call.h"
#include "model/char_text_form.h"
#include "model/frequency_grid.h"
#include "model/image_fields.h"
#include "model/integer_codecs.h"
#include "model/list_record.h"
#include "model/number_text.h"
#include "model/tone_codec.h"
#include "tests/model/cell_bench.h"

namespace klr {
namespace {

using test::CellBench;

// Characters that are neither digits nor in the extra set are dropped, so "1a2" reads 12, and
// "2.5" reads 25 when "." is not in the extra set. With "." allowed, halves round away from zero:
// 2.5 gives 3 and -2.5 gives -3. Only nine digits are kept, so "1234567890" gives 123456789. Empty
// input, or input without digits, gives 0.
TEST(NumberText, ParseNumberRoundsHalfAwayAndKeepsNineCharacters) {
    struct Case {
        const char* text;
        const char* extra;
        std::int64_t value;
    } cases[] = {
        {"", "", 0},        {"12", "", 12},  {"1a2", "", 12}, {"2.5", ".", 3},
        {"-2.5", ".-", -3}, {"2.4", ".", 2}, {"2.5", "", 25}, {"1234567890", "", 123456789},
        {"abc", "", 0},     {"-", "-", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseNumber(c.text, c.extra), c.value);
    }
}

// Each case gives either the snapped frequency in Hz and its display text, or 0 when refused. For
// example, "150.0187" becomes 150018750 and shows as "150.01875". "150.0011" finds no grid point,
// and "9999.99999" lies above the limit, so both are refused.
TEST(FrequencyGrid, SnapsToTheFirstGridPointOrRefuses) {
    struct Case {
        const char* text;
        std::uint32_t hz;  // 0: refused
        const char* shown;
    } cases[] = {
        {"150.0187", 150018750, "150.01875"},
        {"150.0011", 0, nullptr},
        {"146.025", 146025000, "146.02500"},
        {"146.00625", 146006250, "146.00625"},
        {"450", 450000000, "450.00000"},
        {"9999.99999", 0, nullptr},  // limited to 999.999999 MHz: no grid point up there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // ParseFrequencyText feeds SnapFrequency, which returns an empty optional when it refuses.
        // Only a snapped value goes on to be checked against its display text.
        auto snapped = SnapFrequency(ParseFrequencyText(c.text));
        if (c.hz == 0) {
            EXPECT_FALSE(snapped.has_value());
        } else {
            ASSERT_TRUE(snapped.has_value());
            EXPECT_EQ(*snapped, c.hz);
            EXPECT_EQ(FrequencyText(*snapped), c.shown);
        }
    }
}

TEST(CharTextForm, PercentFormRoundTrips) {
    // The 0x05 ends the text, so 'Z' never appears. '%' is doubled, and 0x10 and 0x7F are written
    // as a percent sign followed by two hex digits.
    const std::uint8_t codes[] = {'A', '%', 0x10, 0x7F, 0xE9, ' ', 0x05, 'Z'};
    // Ends at the first code below 16; the font's Latin-1 letters are written as themselves.
    EXPECT_EQ(CharCodesToText(codes, 8), "A%%%10%7F\u00e9 ");
    // Parsing takes "%" plus two hex digits, in either case, as a code of 16 or more. "%0A" (below
    // 16), "%G1" (not hex) and a lone "%" are kept as literal characters, "%%" gives one '%', and
    // a tab becomes a blank.
    struct Case {
        const char* text;
        std::vector<std::uint8_t> codes;
    } cases[] = {
        {"%10", {0x10}}, {"%0A", {'%', '0', 'A'}},  // codes below 16 are not accepted this way
        {"%%", {'%'}},   {"%G1", {'%', 'G', '1'}}, {"a\tb", {'a', ' ', 'b'}}, {"%e9", {0xE9}}, {"%", {'%'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToCharCodes(c.text), c.codes);
    }
}

// The value is divided by the divisor and written with three decimals, right-aligned to seven
// characters. Then up to the last argument's count of trailing zeros is removed, and after them
// the point. For example, 885/10 is " 88.500" and two removals give " 88.5". For 50/100, only two
// zeros go, because the next character is the 5.
TEST(TimerText, FormatsAndStrips) {
    EXPECT_EQ(TimerText(15, 10, 0), "  1.500");
    EXPECT_EQ(TimerText(885, 10, 2), " 88.5");
    EXPECT_EQ(TimerText(3000, 10, 2), "300.0");  // the point stays while a zero is left
    EXPECT_EQ(TimerText(50, 100, 3), "  0.5");
    EXPECT_EQ(TimerText(7, 1, 4), "  7");  // removal stops after the point
}

// A codec run on its own: one request on a cell without an image place.
struct CodecRun {
    CellBench bench;
    cmcCellObj cell;
    cmcCellCapsule rq;
    // The cell carries only an id, CL_TE_NC1, with no category or record. A text switches the
    // request to text input; without one, the key alone drives the codec. Tests that need a
    // display request clear rq.grid afterwards.
    CodecRun(int key, const char* text = nullptr) {
        cell.id = CL_TE_NC1;
        rq.cell = &cell;
        rq.grid = &bench.grid;
        rq.key = key;
        if (text) {
            rq.inText = text;
            rq.inputMode = InputMode::Text;
        }
    }
    // A fresh CellCall is built on every call from the same request, the bench's app and its
    // dialog recorder, so results written to rq stay visible to the test.
    CellCall Call() { return CellCall(rq, bench.app, &bench.dialogs); }
};

TEST(IntegerCodec, StepsWrapsAndCommitsToTheStep) {
    // The cases cover the codec's paths. Space past max wraps to min, and Backspace below min
    // wraps to max. A typed value lands on the nearer step, so 12 gives 10 and 13 gives 15 with
    // step 5. Values outside the range are clamped, for example 40 to 9 and -130 to -120. A digit
    // key only opens the editor.
    struct Case {
        const char* name;
        std::int64_t min, max, step, start;
        int key;
        const char* text;
        std::int64_t value;
        bool changed;
    } cases[] = {
        {"space wraps to min", 0, 9, 1, 9, RK_Space, nullptr, 0, true},
        {"backspace wraps to max", 0, 9, 1, 0, RK_Backspace, nullptr, 9, true},
        {"step 5, 12", 0, 320, 5, 0, 0, "12", 10, true},
        {"step 5, 13", 0, 320, 5, 0, 0, "13", 15, true},
        {"limited", 0, 9, 1, 3, 0, "40", 9, true},
        {"negative", -120, -100, 1, -110, 0, "-130", -120, true},
        {"digit opens the editor", 0, 9, 1, 3, '7', nullptr, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CodecRun run(c.key, c.text);
        CellCall call = run.Call();
        IntegerParams p;
        p.min = c.min;
        p.max = c.max;
        p.step = c.step;
        std::int64_t v = c.start;
        // The return value tells whether v was changed, and the next check gives the value the
        // codec left behind.
        EXPECT_EQ(IntegerCodec(call, v, p), c.changed);
        EXPECT_EQ(v, c.value);
    }
    // A typed digit is not committed. The codec asks for the editor, seeds it with the digit and
    // puts the caret after it, with selection start 1 and length 0, while v stays 3.
    CodecRun typed('7');
    CellCall call = typed.Call();
    std::int64_t v = 3;
    IntegerCodec(call, v, IntegerParams{});
    EXPECT_EQ(call.result, HandleResult::OpenEditor);
    EXPECT_EQ(typed.rq.outText, "7");
    EXPECT_EQ(typed.rq.selStart, 1);
    EXPECT_EQ(typed.rq.selLength, 0);
}

TEST(IntegerCodec, ClampRepairsAStoredValue) {
    CodecRun run(0);
    // Without a grid the request is a display. With clamp set, that display repairs the stored 7
    // to the max of 4, reports the change and shows the repaired value.
    run.rq.grid = nullptr;
    CellCall call = run.Call();
    IntegerParams p;
    p.min = 0;
    p.max = 4;
    p.clamp = true;
    std::int64_t v = 7;
    EXPECT_TRUE(IntegerCodec(call, v, p));
    EXPECT_EQ(v, 4);
    EXPECT_EQ(run.rq.outText, "4");
}

TEST(TimerCodec, DisplayCommitAndOff) {
    TimerParams p;
    p.divisor = 10;
    {
        // With divisor 10, "1.55" stores 15, and the display is TimerText's three-decimal form of
        // 1.5.
        CodecRun run(0, "1.55");
        CellCall call = run.Call();
        std::int64_t v = 0;
        EXPECT_TRUE(TimerCodec(call, v, p));
        EXPECT_EQ(v, 15);
        EXPECT_EQ(run.rq.outText, "  1.500");
    }
    {
        CodecRun run(0);
        run.rq.grid = nullptr;
        CellCall call = run.Call();
        std::int64_t v = 0;
        // p keeps divisor 10 from the block above. With zeroIsOff set, a stored 0 is shown as
        // "Off" instead of a number.
        p.zeroIsOff = true;
        TimerCodec(call, v, p);
        EXPECT_EQ(run.rq.outText, "Off");
    }
}

TEST(Cells, FrequencyOnAConventionalChannel) {
    CellBench b;
    // Conventional channel ch takes 18 bytes from 608. The receive frequency is at offset 0, the
    // transmit one at 4, and the flags byte at 12, where 0x80 means not in use and 0x40 means
    // transmit inhibited.
    auto rx = [&](int ch) { return GetB32(b.M(), 608 + 18 * ch); };
    b.M().SetByte(608 + 12, 0x80);  // channel 0 not in use
    EXPECT_EQ(b.Show(CT_Conv, CL_PersConv_FreqRx, 0).text, "");

    b.Commit(CT_Conv, CL_PersConv_FreqRx, 0, "150.0187");
    EXPECT_EQ(rx(0), 150018750u);
    EXPECT_EQ(b.Show(CT_Conv, CL_PersConv_FreqRx, 0).text, "150.01875");
    // "<-" marks a transmit frequency equal to the receive one, which a receive commit carries
    // along.
    EXPECT_EQ(b.Show(CT_Conv, CL_PersConv_FreqTx, 0).text, "<-");  // the transmit side followed

    b.Commit(CT_Conv, CL_PersConv_FreqRx, 0, "150.0011");  // no grid point: refused
    EXPECT_EQ(rx(0), 150018750u);

    b.Commit(CT_Conv, CL_PersConv_FreqTx, 0, "155.5");
    EXPECT_EQ(b.Show(CT_Conv, CL_PersConv_FreqTx, 0).text, "155.50000");
    // Once the transmit side holds its own 155.5 MHz, a new receive commit leaves the word at
    // offset 4 at 155500000.
    b.Commit(CT_Conv, CL_PersConv_FreqRx, 0, "151");  // the transmit side no longer follows
    EXPECT_EQ(GetB32(b.M(), 608 + 4), 155500000u);

    // Space on the transmit cell sets the inhibit bit, shows "Inhibit" and asks for the whole
    // record to be repainted, since other cells of the channel read that flags byte.
    test::Answer inh = b.Key(CT_Conv, CL_PersConv_FreqTx, 0, RK_Space);
    EXPECT_EQ(inh.text, "Inhibit");
    EXPECT_TRUE(b.M().GetByte(608 + 12) & 0x40);
    EXPECT_EQ(inh.repaint & kRepaintSameRecord, kRepaintSameRecord);

    // A '.' opens the editor with the current frequency text. Selection start 4 is just after
    // "151.", so the caret lands in the decimals.
    test::Answer dot = b.Key(CT_Conv, CL_PersConv_FreqRx, 0, '.');
    EXPECT_EQ(dot.result, HandleResult::OpenEditor);
    EXPECT_EQ(dot.text, "151.00000");
    EXPECT_EQ(dot.rq.selStart, 4);
}

TEST(Cells, DigitsAndTexts) {
    CellBench b;
    struct Case {
        const char* name;
        std::uint32_t category;
        int id;
        const char* text;
        const char* shown;
    } cases[] = {
        {"selective group", CT_SelGrp, CL_SelGrp_Number, "12", "12"},
        {"call memory with star", CT_DirM, CL_DirM_Number, "12*3#", "12*3#"},
        {"dtmf code", CT_Dtmf, CL_DtmfCode, "a*#1", "A*#1"},
        {"clone comment", CT_Null, CL_Comm_CloneComment1, "Depot 4", "Depot 4"},
        {"opening text", CT_Null, CL_Comm_OpeningText, "HI%10%%", "HI%10%%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b.Commit(c.category, c.id, 0, c.text);
        EXPECT_EQ(b.Show(c.category, c.id, 0).text, c.shown);
    }
    // 1, 2, then the filler in every later nibble of the 32.
    EXPECT_EQ(b.M().GetByte(2492 + 12), 0x12);
    // The other fifteen bytes, thirty nibbles, of the number field hold only the filler.
    for (int k = 1; k < 16; ++k) EXPECT_EQ(b.M().GetByte(2492 + 12 + k), 0xFF);
    // A, E, F, 1 with count 4.
    EXPECT_EQ(b.M().GetByte(1204), 4);
    // The lowercase 'a' was stored as A, '*' as nibble E and '#' as nibble F, two digits to a byte
    // after the count.
    EXPECT_EQ(b.M().GetByte(1205), 0xAE);
    EXPECT_EQ(b.M().GetByte(1206), 0xF1);
    // A tab in the comment shows as a blank and is repaired in the image.
    b.M().SetByte(576 + 2, '\t');
    EXPECT_EQ(b.Show(CT_Null, CL_Comm_CloneComment1, 0).text, "De ot 4");
    EXPECT_EQ(b.M().GetByte(578), ' ');
    // The opening text is terminated: the rest of its 12 codes are 0.
    EXPECT_EQ(b.M().GetByte(4405 + 2), 0x10);
    // "%10" was stored as the single code 0x10 and "%%" as one '%', so the text takes two codes
    // after "HI".
    EXPECT_EQ(b.M().GetByte(4405 + 3), '%');
    EXPECT_EQ(b.M().GetByte(4405 + 4), 0);
}

TEST(Cells, ChoiceStepsColumnByColumnAndOpensItsList) {
    CellBench b;
    // Conventional channel 0 in use, tone off (value 52 = "Off").
    b.M().SetByte(608 + 12, 0);
    b.M().SetByte(608 + 8, 0x80);
    b.M().SetByte(608 + 10, 0x80);
    EXPECT_EQ(b.Show(CT_Conv, CL_PersConv_ToneRx, 0).text, "Off");
    // Columns: Off, 74.4 | 67.0, 74.7 | 71.9, 77.0 | DTCS (not a value).
    const char* order[] = {"74.4", "67.0", "74.7", "71.9", "77.0", "Off"};
    for (const char* expected : order) {
        b.Key(CT_Conv, CL_PersConv_ToneRx, 0, RK_Space);
        EXPECT_EQ(b.Show(CT_Conv, CL_PersConv_ToneRx, 0).text, expected);
    }
    // Backspace steps back one place in the same order, from "Off" to the last value, 77.0.
    b.Key(CT_Conv, CL_PersConv_ToneRx, 0, RK_Backspace);
    EXPECT_EQ(b.Show(CT_Conv, CL_PersConv_ToneRx, 0).text, "77.0");
    test::Answer enter = b.Key(CT_Conv, CL_PersConv_ToneRx, 0, RK_Enter);
    EXPECT_EQ(enter.result, HandleResult::Handled);
    ASSERT_EQ(b.dialogs.opened.size(), 1u);
    // The trailing 4 matches the index that MatchToneName gives for "77.0" in the next test, the
    // tone current when Enter was pressed.
    EXPECT_EQ(b.dialogs.opened[0], "list GI_Sheet_Sel_Ctcss 4");
    // Picking entry 1 stores index 1 and clears the off flag. Because the transmit tone was equal
    // to the receive tone, it takes the same index.
    b.Pick(CT_Conv, CL_PersConv_ToneRx, 0, Flex0, 1);
    EXPECT_EQ(b.M().GetByte(608 + 9), 1);
    EXPECT_EQ(b.M().GetByte(608 + 11), 1);  // transmit tone was equal: it follows
    EXPECT_EQ(b.Show(CT_Conv, CL_PersConv_ToneTx, 0).text, "<-");
}

TEST(Cells, ToneNamesMatchByTheirBeginning) {
    CellBench b;
    std::vector<std::string> names = CtcssToneNames();
    ASSERT_EQ(names.size(), 5u);
    // Matching trims blanks and looks for names that start with the text. A single character must
    // match exactly one name, so "7" is refused. "77.00", being longer than any name, matches
    // nothing.
    EXPECT_EQ(MatchToneName(names, "74"), 2);  // two names start with 74: the first
    EXPECT_EQ(MatchToneName(names, "7"), -1);  // one character, several names
    EXPECT_EQ(MatchToneName(names, "6"), 0);   // one character, one name
    EXPECT_EQ(MatchToneName(names, " 77.0 "), 4);
    EXPECT_EQ(MatchToneName(names, "77.00"), -1);

    b.M().SetByte(608 + 12, 0);
    b.M().SetByte(608 + 8, 0x80);
    b.M().SetByte(608 + 10, 0x80);
    // Committing "74" on the transmit side takes the first name starting with 74, index 2. It
    // clears only the transmit off flag.
    b.Commit(CT_Conv, CL_PersConv_ToneTx, 0, "74");
    EXPECT_EQ(b.M().GetByte(608 + 10), 0x00);
    EXPECT_EQ(b.M().GetByte(608 + 11), 2);
    EXPECT_EQ(b.M().GetByte(608 + 8), 0x80);  // the receive tone stays off

    // The DTCS entry reopens the editor with the tone's DTCS text; a text naming no tone then
    // changes nothing.
    cmcCellObj cell;
    cell.category = CT_Conv;
    cell.id = CL_PersConv_ToneTx;
    cmcCellObj picked;
    picked.id = FlexDtcs;
    cmcCellCapsule owner;
    owner.cell = &picked;
    cmcCellCapsule rq;
    rq.cell = &cell;
    rq.owner = &owner;
    rq.grid = &b.grid;
    rq.inputMode = InputMode::Pick;
    std::string reopened;
    rq.refreshEditor = [&](const cmcCellCapsule& r, int) { reopened = r.outText; };
    b.handler.Handle(rq, true);
    EXPECT_EQ(reopened, "000N");
    // Committing the text the editor was seeded with leaves index 2, as the comment above says.
    b.Commit(CT_Conv, CL_PersConv_ToneTx, 0, "000N");
    EXPECT_EQ(b.M().GetByte(608 + 11), 2);
}

TEST(Cells, NumberingExamples) {
    CellBench b;
    struct Case {
        const char* name;
        int id;
        int address;
        const char* text;
        std::vector<std::uint8_t> bytes;  // after the commit
        const char* shown;
    } cases[] = {
        {"prefix 327", CL_Person_OwnPrefix, 3372, "327", {127}, "327"},
        {"prefix 328 refused", CL_Person_OwnPrefix, 3372, "328", {127}, "327"},
        {"fleet 2010", CL_Person_FleetInd, 3514, "2010", {0, 20}, "2010"},
        {"fleet 1000 refused", CL_Person_FleetInd, 3514, "1000", {0, 20}, "2010"},
        {"short code 25", CL_Pers5digit_chars, 3523, "25", {'2', '5', 0}, "25 "},
        {"short code 250", CL_Pers5digit_chars, 3523, "250", {'2', '5', '0'}, "250 "},
        {"short code 30 refused", CL_Pers5digit_chars, 3523, "30", {'2', '5', '0'}, "250 "},
    };
    // The count byte at 3522 set to 1 puts 5-digit entry 0 in use, so the short-code commits below
    // have a record to land in.
    b.M().SetByte(3522, 1);  // one 5-digit code in use
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the 5-digit short code lives in a list category. The prefix and fleet cells are
        // sheet settings under CT_Null.
        std::uint32_t category = c.id == CL_Pers5digit_chars ? CT_5Digit : CT_Null;
        b.Commit(category, c.id, 0, c.text);
        for (size_t k = 0; k < c.bytes.size(); ++k)
            EXPECT_EQ(b.M().GetByte(c.address + static_cast<int>(k)), c.bytes[k]);
        EXPECT_EQ(b.Show(category, c.id, 0).text, c.shown);
    }
    // The prefix byte holds the prefix minus 200, so 327 is stored as 127. A stored 130, which is
    // past the allowed range, shows as "200".
    b.M().SetByte(3372, 130);
    EXPECT_EQ(b.Show(CT_Null, CL_Person_OwnPrefix).text, "200");
    // Base ident 21 shows as fleet 2010 too.
    SetB16(b.M(), 3514, 21);
    EXPECT_EQ(b.Show(CT_Null, CL_Person_FleetInd).text, "2010");
}

TEST(Cells, CpsIdentsShowFleetAndMember) {
    CellBench b;
    b.app.ModelType = kModelCps;
    for (int k = 0; k < 3; ++k) b.M().SetByte(3763 + k, 1);
    // Byte 4337 holds fleet 20, which gives the member numbers below. Ident 1 shows 20200 and
    // ident 700 shows 20899, while 701, 800 and 0 show "---" with a warning.
    b.M().SetByte(4337, 20);
    struct Case {
        int ident;
        const char* shown;
        bool warning;
    } cases[] = {
        {1, "20200", false}, {700, "20899", false}, {701, "---", true},  // a group as own number
        {800, "---", true},  {811, "26200", false}, {0, "---", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        SetB16(b.M(), 3373, c.ident);
        test::Answer a = b.Show(CT_Null, CL_Person_OwnNumber_Cps);
        EXPECT_EQ(a.text, c.shown);
        EXPECT_EQ(a.warning, c.warning);
    }
    b.Commit(CT_Null, CL_Person_OwnNumber_Cps, 0, "21200");  // fleet 21 has no individuals
    EXPECT_EQ(GetB16(b.M(), 3373), 0);
    // Member 317 of fleet 26 sits 117 places after ident 811, where 26200 begins.
    b.Commit(CT_Null, CL_Person_OwnNumber_Cps, 0, "26317");
    EXPECT_EQ(GetB16(b.M(), 3373), 811 + 117);
    // The CPS call-range list keeps its bounds in order and moves the cursor to the partner.
    b.Commit(CT_CRange_I, CL_Person_CRangeInd_Min, 0, "20300");
    // A max of 20200 under the min of 20300 swaps the bounds: the min gets ident 1 and the max
    // gets ident 101. The cursor is sent back to the min cell.
    test::Answer to = b.Commit(CT_CRange_I, CL_Person_CRangeInd_Max, 0, "20200");
    EXPECT_EQ(GetB16(b.M(), 4349), 1);
    EXPECT_EQ(GetB16(b.M(), 4351), 101);
    EXPECT_EQ(to.rq.jump, 1);
    EXPECT_EQ(to.rq.jumpId, CL_Person_CRangeInd_Min);
}

// Idents past the fleet plan's last (8100) used to read as that last number, 79916, unwarned.
TEST(Cells, CpsGroupIdentsAboveTheFleetPlanAreWarned) {
    CellBench b;
    b.app.ModelType = kModelCps;
    for (int k = 0; k < 3; ++k) b.M().SetByte(3763 + k, 1);
    const int bound = LayoutOfKind(6).address;  // the first group call range, lower bound
    struct Case {
        int ident;
        const char* shown;
        bool warning;
    } cases[] = {{8100, "79916", false}, {8101, "---", true}, {9000, "---", true}, {65535, "---", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        SetB16(b.M(), bound, c.ident);
        test::Answer a = b.Show(CT_CRange_G, CL_Person_CRangeGrp_Min);
        EXPECT_EQ(a.text, c.shown);
        EXPECT_EQ(a.warning, c.warning);
    }
}

TEST(Cells, MptMembersAgainstTheOwnFleet) {
    CellBench b;
    SetB16(b.M(), 3514, 20);  // individual fleet base 20
    SetB16(b.M(), 3518, 69);  // highest individual number 69
    SetB16(b.M(), 3373, 25);
    EXPECT_EQ(b.Show(CT_Null, CL_Person_OwnNumber_Mpt).text, "25");
    b.Commit(CT_Null, CL_Person_OwnNumber_Mpt, 0, "70");  // ident 70 is beyond indMax 69
    EXPECT_EQ(GetB16(b.M(), 3373), 25);
    b.Commit(CT_Null, CL_Person_OwnNumber_Mpt, 0, "69");
    EXPECT_EQ(GetB16(b.M(), 3373), 69);
    // A highest number outside both ranges is reset before it is shown.
    SetB16(b.M(), 3518, 150);
    // 150 lies outside both the individual and the group range, so the display resets it to the
    // fleet base of 20.
    EXPECT_EQ(b.Show(CT_Null, CL_Person_LastInd).text, "20");
    EXPECT_EQ(GetB16(b.M(), 3518), 20);
}

TEST(Cells, MovingAFleetBaseMovesItsIdents) {
    CellBench b;
    SetB16(b.M(), 3514, 20);
    SetB16(b.M(), 3516, 200);
    SetB16(b.M(), 3518, 89);
    SetB16(b.M(), 3520, 99);
    SetB16(b.M(), 3373, 25);   // own ident in the individual fleet
    SetB16(b.M(), 3767, 30);   // despatcher: kind bits 5-4 of 4397 are 0 (individual)
    SetB16(b.M(), 3385, 205);  // first group entry
    // Fleet 2050 is base ident 100, which moves the individual idents by +80. The own ident goes
    // from 25 to 105 and the individual despatcher from 30 to 110, while the group entry 205
    // stays. The whole sheet is repainted.
    test::Answer a = b.Commit(CT_Null, CL_Person_FleetInd, 0, "2050");  // base ident 100
    EXPECT_EQ(GetB16(b.M(), 3514), 100);
    EXPECT_EQ(GetB16(b.M(), 3373), 105);
    EXPECT_EQ(GetB16(b.M(), 3767), 110);
    EXPECT_EQ(GetB16(b.M(), 3385), 205);  // a group stays
    EXPECT_EQ(a.repaint & kRepaintAll, kRepaintAll);
    // Individual idents 100-169 against groups 200-209: no overlap; then overlap.
    EXPECT_FALSE(a.warning);
    // Fleet 2060 is group base 120. This moves the group entry by -80, from 205 to 125, into the
    // individual idents 100 to 169, so a warning is given.
    test::Answer overlap = b.Commit(CT_Null, CL_Person_FleetGrp, 0, "2060");  // groups from 120
    EXPECT_TRUE(overlap.warning);
    EXPECT_EQ(GetB16(b.M(), 3385), 125);
}

TEST(Cells, SchemeCellsAskedUnderTheOtherModelSaySoInsteadOfFailing) {
    CellBench b;
    SetB16(b.M(), 3373, 1);
    // Under MPT the CPS cell answers the commit with a notice and leaves the ident as it was.
    test::Answer a = b.Commit(CT_Null, CL_Person_OwnNumber_Cps, 0, "20201");
    EXPECT_EQ(a.text, "(CPS only)");
    EXPECT_EQ(GetB16(b.M(), 3373), 1);
    b.app.ModelType = kModelCps;
    EXPECT_EQ(b.Show(CT_Null, CL_Person_OwnNumber_Mpt).text, "(MPT only)");
    EXPECT_EQ(b.Show(CT_Null, CL_CallOp_InterFleet).text, "(MPT only)");
}

TEST(Cells, IntegerAndTimerCells) {
    CellBench b;
    // 12 and 13 land on 10000 and 15000, the same nearest-of-5 choice that the codec test makes
    // for 12 and 13.
    b.Commit(CT_Null, CL_TE_TL, 0, "12");
    EXPECT_EQ(GetB32(b.M(), 4134), 10000u);
    b.Commit(CT_Null, CL_TE_TL, 0, "13");
    EXPECT_EQ(GetB32(b.M(), 4134), 15000u);
    SetB16(b.M(), 1191, 885);
    // 885 is shown as TimerText(885, 10, 2) gives it.
    EXPECT_EQ(b.Show(CT_Null, CL_Ctcss_UserCTCSS).text, " 88.5");
    SetB16(b.M(), 1191, 3000);
    b.Key(CT_Null, CL_Ctcss_UserCTCSS, 0, RK_Space);
    EXPECT_EQ(GetB16(b.M(), 1191), 600);
    b.M().SetByte(1256, 0);
    // The group code is shown as the stored byte plus one. Backspace from the first value wraps to
    // the last, 4.
    EXPECT_EQ(b.Show(CT_Null, CL_Scrm_GroupCode).text, "1");
    b.Key(CT_Null, CL_Scrm_GroupCode, 0, RK_Backspace);
    EXPECT_EQ(b.Show(CT_Null, CL_Scrm_GroupCode).text, "4");
    b.Commit(CT_Null, CL_Comm_RSSIL0, 0, "-130");
    // The byte is signed, and -130 is clamped to the lower bound of -120.
    EXPECT_EQ(static_cast<std::int8_t>(b.M().GetByte(4339)), -120);
    b.Commit(CT_Null, CL_Maker_IFFrequency, 0, "45.05");
    EXPECT_EQ(b.M().GetByte(16), 0x04);
    EXPECT_EQ(b.M().GetByte(17), 0x50);
    EXPECT_EQ(b.M().GetByte(18), 0x50);
    EXPECT_EQ(b.Show(CT_Null, CL_Maker_IFFrequency).text, " 45.05000");
    b.Commit(CT_Null, CL_Maker_IFFrequency, 0, "45.06");
    EXPECT_EQ(b.M().GetByte(18), 0x50);
    b.Commit(CT_Null, CL_Maker_IFFrequency, 0, "-10.7");
    // Negative intermediate frequencies are accepted and shown with their sign in the same
    // nine-character form.
    EXPECT_EQ(b.Show(CT_Null, CL_Maker_IFFrequency).text, "-10.70000");
}

TEST(Cells, EnableBitsAndChoicesOnWholeWords) {
    CellBench b;
    b.Key(CT_Null, CL_Set_RingerSetEnable, 0, RK_Space);  // enable bit 2: mask 0x20 of byte 222
    EXPECT_EQ(b.M().GetByte(222), 0x20);
    EXPECT_EQ(b.Show(CT_Null, CL_Set_RingerSetEnable).text, "Enable");
    SetB16(b.M(), 4304, 9600);
    EXPECT_EQ(b.Show(CT_Null, CL_Map27_ConnectionSpeed).text, "9600 bps");
    // Column order 1200, 19200, 9600: Space from the last wraps to the first.
    b.Key(CT_Null, CL_Map27_ConnectionSpeed, 0, RK_Space);
    EXPECT_EQ(GetB16(b.M(), 4304), 1200);
    // A second Space moves on to the next column, 19200.
    b.Key(CT_Null, CL_Map27_ConnectionSpeed, 0, RK_Space);
    EXPECT_EQ(GetB16(b.M(), 4304), 19200);
}

TEST(Cells, CloneInformationFromTheIdentifyBlock) {
    // The bench is given message lists, so the PLL reference index and the over-voltage flag
    // resolve to these texts.
    CellBench b(
        "#GI_Mess_CloneInfo_PllRef\nref0\nref1\nref2\nref3\nref4\n"
        "#GI_Mess_CloneInfo_OverVolt\nOver voltage\n");
    auto& info = b.app.RadioInfo;
    info[34] = 0x12;
    std::memcpy(&info[37], "0A312345", 8);
    info[48] = 0x09;  // PLL bits 001 reversed = 100, over-voltage set
    // 0x12 at byte 34 shows as "1.2".
    EXPECT_EQ(b.Show(CT_Null, CL_CloneInfo_Revision).text, "1.2");
    EXPECT_EQ(b.Show(CT_Null, CL_CloneInfo_Esn).text, "010/03/074565");
    EXPECT_EQ(b.Show(CT_Null, CL_CloneInfo_PllRef).text, "ref4");
    EXPECT_EQ(b.Show(CT_Null, CL_CloneInfo_OverVolt).text, "Over voltage");
    // Replacing one character of the serial with 'x' makes the whole serial show as dashes instead
    // of a partial number.
    info[40] = 'x';
    EXPECT_EQ(b.Show(CT_Null, CL_CloneInfo_Esn).text, "---/--/------");
}

TEST(Cells, CellsWithoutBehaviourAndUnknownIds) {
    CellBench b;
    EXPECT_EQ(b.Show(CT_Null, CL_TE_TD).text, "");
    EXPECT_EQ(b.Show(CT_Null, CL_GroupCalls_Enable).text, "73 *Yet*");
    cmcCellObj flex;
    flex.id = Flex0;
    flex.caption = "Narrow";
    cmcCellCapsule rq;
    rq.cell = &flex;
    // A flexible cell with no data id answers a display with its own caption.
    b.handler.Handle(rq, false);
    EXPECT_EQ(rq.outText, "Narrow");
}

}  // namespace
}  // namespace klr
