// Personal and call cells: the 5-digit list keeping its order, the status query, call ranges
// kept in order with the cursor following, where the MPT call-option numbers put their kind,
// the CPS fleet classes and the scrambler's warning.
#include <gtest/gtest.h>

#include "model/image_fields.h"
#include "tests/model/cell_bench.h"
#include "tests/model/cells_page_bench.h"

namespace klr {
namespace {

using test::PageBench;

TEST(FiveDigitCells, CodesKeepThreeDigitCodesFirstAndTheCursorFollowsTheEntry) {
    PageBench b(kModelMpt);
    b.M().SetByte(3522, 0);
    b.Open("GI_Sheet_5Digit");
    b.Type(CL_Pers5digit_chars, 0, "25");
    b.Type(CL_Pers5digit_chars, 1, "250");
    EXPECT_EQ(b.Current().index, 0);  // 250 moved above 25
    b.Type(CL_Pers5digit_chars, 2, "21");
    EXPECT_EQ(b.Current().index, 1);
    EXPECT_EQ(b.M().GetByte(3522), 3);
    const char* expected[] = {"250", "21", "25"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PageBench::Trim(b.Text(CL_Pers5digit_chars, i)), expected[i]) << i;
    // The stored form: ASCII digits, a 2-digit code ends in a 0 byte.
    EXPECT_EQ(b.M().GetByte(3523 + 6 * 1 + 0), '2');
    EXPECT_EQ(b.M().GetByte(3523 + 6 * 1 + 1), '1');
    EXPECT_EQ(b.M().GetByte(3523 + 6 * 1 + 2), 0);
    // Typing on the prefix of the first free row lands on its code.
    b.Press(CL_Pers5digit_pfix, 3, '2');
    EXPECT_EQ(b.Current().id, CL_Pers5digit_chars);
    EXPECT_EQ(b.Current().index, 3);
}

TEST(StatusCallCells, QueryStatusIsOneByteForTheWholeColumn) {
    PageBench b(kModelMpt);
    b.M().SetByte(182, 0);
    b.Open("GI_Sheet_StatusCalls");
    const std::string noQuery = b.texts->GetText("GI_AppInd_NoQuery", 0);
    EXPECT_EQ(b.Text(CL_CallSC_Query, 7), noQuery);
    b.Press(CL_CallSC_Query, 5, ' ');
    EXPECT_EQ(b.M().GetByte(182), 5);
    EXPECT_NE(b.Text(CL_CallSC_Query, 5), b.Text(CL_CallSC_Query, 7));
    b.Press(CL_CallSC_Query, 5, ' ');
    EXPECT_EQ(b.M().GetByte(182), 0);
    for (int i : {0, 5, 31}) EXPECT_EQ(b.Text(CL_CallSC_Query, i), noQuery) << i;

    // Picked from its selection list: the first value makes this status the query, the second
    // none; Enter opens the list with "this status is the query" marked.
    test::CellBench h;
    h.M().SetByte(182, 0);
    EXPECT_EQ(h.Show(CT_StCall, CL_CallSC_Query, 3).text, "(no query)");
    test::Answer pick = h.Pick(CT_StCall, CL_CallSC_Query, 5, Flex0, 0);
    EXPECT_EQ(h.M().GetByte(182), 5);
    EXPECT_EQ(pick.repaint & kRepaintSameId, kRepaintSameId);
    EXPECT_EQ(h.Show(CT_StCall, CL_CallSC_Query, 5).text, "Query");
    EXPECT_EQ(h.Show(CT_StCall, CL_CallSC_Query, 4).text, "-");
    h.Pick(CT_StCall, CL_CallSC_Query, 5, Flex0, 1);
    EXPECT_EQ(h.M().GetByte(182), 0);
    EXPECT_EQ(h.Show(CT_StCall, CL_CallSC_Query, 5).text, "(no query)");
    h.Key(CT_StCall, CL_CallSC_Query, 5, RK_Enter);
    ASSERT_FALSE(h.dialogs.opened.empty());
    EXPECT_EQ(h.dialogs.opened.back(), "list GI_Sheet_Sel_Query 0");
}

TEST(CallRangeCells, BoundsTypedOutOfOrderAreExchangedAndTheCursorMovesToThePartner) {
    struct Case {
        int from;
        int to;
        std::uint32_t category;
        int address;
        const char* fromText;
        const char* toText;
    };
    const Case cases[] = {
        {CL_Person_CRangeInd_Min, CL_Person_CRangeInd_Max, CT_CRange_I, 4349, "20300", "20200"},
        {CL_Person_CRangeGrp_Min, CL_Person_CRangeGrp_Max, CT_CRange_G, 4373, "20910", "20905"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fromText);
        PageBench b(kModelCps);
        for (int a = 0; a < 4; ++a) b.M().SetByte(k.address + 4 * 2 + a, 0);
        b.Open("GI_Sheet_CallRanges");
        b.Type(k.from, 2, k.fromText);
        int first = GetB16(b.M(), k.address + 8);
        ASSERT_NE(first, 0);
        EXPECT_EQ(GetB16(b.M(), k.address + 10), first);  // an empty bound takes the other's value
        b.Type(k.to, 2, k.toText);
        int from = GetB16(b.M(), k.address + 8);
        int to = GetB16(b.M(), k.address + 10);
        EXPECT_LT(from, to);
        EXPECT_EQ(to, first);
        EXPECT_EQ(b.Current().id, k.from);
        EXPECT_EQ(b.Current().index, 2);
        // Both cells show what was typed, now on the other side.
        EXPECT_NE(b.Text(k.from, 2).find(std::string(k.toText).substr(2)), std::string::npos)
            << b.Text(k.from, 2);
        EXPECT_NE(b.Text(k.to, 2).find(std::string(k.fromText).substr(2)), std::string::npos)
            << b.Text(k.to, 2);
    }
}

TEST(CallOptionCells, MptNumbersStoreTheirKindBesideTheIdent) {
    // Individuals 20..50 and groups 90..99 in the own fleets: 25 is an individual, 95 a group.
    // Groups start at ident 200: group 95 is stored as ident 205.
    struct Case {
        int id;
        int shift;
        const char* text;
        int kind;
        int identAddress;  // -1: not checked
        int ident;
    };
    const Case cases[] = {
        {CL_CallOp_DespatcherNumber, 4, "25", 0, 3767, 25},
        {CL_CallOp_DespatcherNumber, 4, "95", 1, 3767, 205},
        {CL_CallOp_SdmNumber, 2, "25", 0, -1, 0},
        {CL_CallOp_SdmNumber, 2, "95", 1, -1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(CellName(k.id)) + " " + k.text);
        PageBench b(kModelMpt);
        SetB16(b.M(), 3514, 20);
        SetB16(b.M(), 3518, 50);
        SetB16(b.M(), 3516, 200);
        SetB16(b.M(), 3520, 99);
        b.M().SetByte(4397, 0xFF);
        b.Open("GI_Sheet_CallOptions_Mpt");
        b.Type(k.id, 0, k.text);
        EXPECT_EQ((b.M().GetByte(4397) >> k.shift) & 3, k.kind);
        if (k.identAddress >= 0) { EXPECT_EQ(GetB16(b.M(), k.identAddress), k.ident); }
        EXPECT_EQ(b.M().GetByte(4397) | (3 << k.shift), 0xFF);  // the other kinds stay
        EXPECT_FALSE(b.Warning(k.id, 0));
        EXPECT_EQ(PageBench::Trim(b.Text(k.id, 0)).substr(PageBench::Trim(b.Text(k.id, 0)).size() - 2),
                  k.text);
        // A number of neither kind is refused and changes nothing.
        const std::uint8_t kinds = b.M().GetByte(4397);
        const int stored = k.identAddress >= 0 ? GetB16(b.M(), k.identAddress) : 0;
        b.Type(k.id, 0, "15");
        EXPECT_EQ(b.M().GetByte(4397), kinds);
        if (k.identAddress >= 0) { EXPECT_EQ(GetB16(b.M(), k.identAddress), stored); }
    }
}

TEST(CallOptionCells, AbbreviatedDiallingOffShowsItsTextAndATypedDigitOpensTheEditor) {
    PageBench b(kModelMpt);
    b.M().SetByte(4261, 0);
    b.Open("GI_Sheet_CallOptions_Mpt");
    EXPECT_EQ(b.Text(CL_CallOp_AbbreviatedPSTN, 0), b.texts->GetText("GI_AppInd_AbbreviatedPSTN_Disable", 0));
    b.Press(CL_CallOp_AbbreviatedPSTN, 0, '5');
    EXPECT_TRUE(b.grid.EditorOpen());
    EXPECT_EQ(b.grid.EditorText(), "5");
    b.sheet->EditorKeyDown(GridKey::Enter, {});
    EXPECT_EQ(b.M().GetByte(4261), 5);
    EXPECT_EQ(b.Text(CL_CallOp_AbbreviatedPSTN, 0), "5");
}

// The CPS fleet classes: a change asks first, Cancel keeps the classes, and the small class
// never ends before the middle one.
TEST(FleetClassCells, ChangesAskAndCancelKeepsTheClasses) {
    test::CellBench b;
    b.app.ModelType = kModelCps;
    for (int k = 0; k < 3; ++k) b.M().SetByte(3763 + k, 1);
    b.ui.Answer(MsgAnswer::Cancel);
    test::Answer cancelled = b.Commit(CT_Null, CL_NetFleet_MiddleFleet, 0, "4");
    EXPECT_EQ(b.ui.Boxes().size(), 1u);
    EXPECT_EQ(b.M().GetByte(3764), 1);
    EXPECT_EQ(cancelled.repaint & kRepaintAll, kRepaintAll);
    b.Commit(CT_Null, CL_NetFleet_MiddleFleet, 0, "4");
    EXPECT_EQ(b.M().GetByte(3764), 4);
    EXPECT_EQ(b.M().GetByte(3765), 4);
    EXPECT_EQ(b.Show(CT_Null, CL_NetFleet_SmallFleet).text, " 4");
    b.Commit(CT_Null, CL_NetFleet_LargeFleet, 0, "1");  // no change: no question
    EXPECT_EQ(b.ui.Boxes().size(), 2u);
}

// A scrambler chosen whose code is off is a warning, on the cell and on the page's check.
TEST(ScramblerCells, AChosenScramblerWithoutACodeWarns) {
    test::CellBench b(
        "#GI_Sheet_Sel_Scrambler_BasicCell\n{S}\n"
        "#GI_Sheet_Sel_Scrambler_Cells\n{(%Flex0[0])}Off|{(%Flex0[2])}Code 2\n");
    b.M().SetByte(154, 2);
    b.M().SetByte(1259, 0);
    EXPECT_TRUE(b.Show(CT_Null, CL_Set_Scrambler).warning);
    EXPECT_TRUE(b.Show(CT_Null, CL_Check_SetMode_Scrm).warning);
    b.M().SetByte(1259, 7);
    EXPECT_FALSE(b.Show(CT_Null, CL_Set_Scrambler).warning);
}

}  // namespace
}  // namespace klr
