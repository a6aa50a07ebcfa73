// Call cells with rules of their own: the status query, option numbers of either kind, the
// CPS fleet classes with their confirmation, and value-dependent texts.
#include <gtest/gtest.h>

#include "model/image_fields.h"
#include "tests/model/cell_bench.h"

namespace klr {
namespace {

using test::CellBench;

// With byte 182 at 0, status 3 shows "(no query)". Picking row 0 of the list for status 5 writes 5
// to the byte and asks for a repaint of the cells with the same id. After that, status 5 shows
// "Query" and the other statuses show "-". Picking row 1 writes 0 back. Enter opens the query list
// dialog.
TEST(StatusQuery, OneStatusIsTheQuery) {
    CellBench b;
    b.M().SetByte(182, 0);
    EXPECT_EQ(b.Show(CT_StCall, CL_CallSC_Query, 3).text, "(no query)");
    test::Answer pick = b.Pick(CT_StCall, CL_CallSC_Query, 5, Flex0, 0);
    EXPECT_EQ(b.M().GetByte(182), 5);
    EXPECT_EQ(pick.repaint & kRepaintSameId, kRepaintSameId);
    EXPECT_EQ(b.Show(CT_StCall, CL_CallSC_Query, 5).text, "Query");
    EXPECT_EQ(b.Show(CT_StCall, CL_CallSC_Query, 4).text, "-");
    b.Pick(CT_StCall, CL_CallSC_Query, 5, Flex0, 1);
    EXPECT_EQ(b.M().GetByte(182), 0);
    EXPECT_EQ(b.Show(CT_StCall, CL_CallSC_Query, 5).text, "(no query)");
    b.Key(CT_StCall, CL_CallSC_Query, 5, RK_Enter);
    ASSERT_FALSE(b.dialogs.opened.empty());
    EXPECT_EQ(b.dialogs.opened.back(), "list GI_Sheet_Sel_Query 0");
}

TEST(OptionNumbers, MptMemberOfEitherKind) {
    CellBench b;
    SetB16(b.M(), 3514, 20);  // individuals 20..89 from ident 20
    SetB16(b.M(), 3518, 89);
    SetB16(b.M(), 3516, 200);  // groups 90..99 from ident 200
    SetB16(b.M(), 3520, 99);
    b.M().SetByte(4397, 0xFF);
    // 25 lies in the individuals range 20..89, so it is stored as ident 20 + (25 - 20) = 25, with
    // kind bits 4-5 of byte 4397 at 0. 95 lies in the groups range 90..99, giving 200 + (95 - 90)
    // = 205 with kind 1, and the display maps 205 back to 95.
    b.Commit(CT_Null, CL_CallOp_DespatcherNumber, 0, "25");
    EXPECT_EQ(GetB16(b.M(), 3767), 25);
    EXPECT_EQ((b.M().GetByte(4397) >> 4) & 3, 0);
    b.Commit(CT_Null, CL_CallOp_DespatcherNumber, 0, "95");
    EXPECT_EQ(GetB16(b.M(), 3767), 205);
    EXPECT_EQ((b.M().GetByte(4397) >> 4) & 3, 1);
    EXPECT_EQ(b.Show(CT_Null, CL_CallOp_DespatcherNumber).text, "95");
    // Masking with 0xCF keeps every bit of the 0xFF start except the two kind bits.
    EXPECT_EQ(b.M().GetByte(4397) & 0xCF, 0xCF);             // the other kinds untouched
    b.Commit(CT_Null, CL_CallOp_DespatcherNumber, 0, "15");  // neither kind
    // Since 15 fits neither range, the stored 205 is kept.
    EXPECT_EQ(GetB16(b.M(), 3767), 205);
}

TEST(FleetClasses, ChangesAskAndCancelKeepsTheClasses) {
    CellBench b;
    b.app.ModelType = kModelCps;
    for (int k = 0; k < 3; ++k) b.M().SetByte(3763 + k, 1);
    // The scripted Cancel answers the first confirmation. That commit leaves byte 3764 at 1 yet
    // still asks for a full repaint. The second commit goes through.
    b.ui.Answer(MsgAnswer::Cancel);
    test::Answer cancelled = b.Commit(CT_Null, CL_NetFleet_MiddleFleet, 0, "4");
    EXPECT_EQ(b.ui.Boxes().size(), 1u);
    EXPECT_EQ(b.M().GetByte(3764), 1);
    EXPECT_EQ(cancelled.repaint & kRepaintAll, kRepaintAll);
    b.Commit(CT_Null, CL_NetFleet_MiddleFleet, 0, "4");
    EXPECT_EQ(b.M().GetByte(3764), 4);
    EXPECT_EQ(b.M().GetByte(3765), 4);  // the small class cannot end before the middle one
    EXPECT_EQ(b.Show(CT_Null, CL_NetFleet_SmallFleet).text, " 4");
    b.Commit(CT_Null, CL_NetFleet_LargeFleet, 0, "1");  // no change: no question
    EXPECT_EQ(b.ui.Boxes().size(), 2u);
}

// The extra sections come before the bench's own texts and add the value-texts and selection lists
// this test reads.
TEST(ValueTexts, ReplacementsAndNormalisation) {
    CellBench b(
        "#GI_AppInd_AbbreviatedPSTN_Disable\nDisable\n"
        "#GI_Sheet_Sel_NetworkType_BasicCell\n{S}\n"
        "#GI_Sheet_Sel_NetworkType_Cells\n{(%Flex0[0])}Type 0|{(%Flex0[1])}Type 1\n"
        "#GI_Sheet_Sel_Scrambler_BasicCell\n{S}\n"
        "#GI_Sheet_Sel_Scrambler_Cells\n{(%Flex0[0])}Off|{(%Flex0[2])}Code 2\n");
    b.M().SetByte(4261, 0);
    EXPECT_EQ(b.Show(CT_Null, CL_CallOp_AbbreviatedPSTN).text, "Disable");
    // A digit key on the cell does not store a value. It opens the editor with the typed character
    // as its text.
    test::Answer typed = b.Key(CT_Null, CL_CallOp_AbbreviatedPSTN, 0, '5');
    EXPECT_EQ(typed.result, HandleResult::OpenEditor);
    EXPECT_EQ(typed.text, "5");

    b.M().SetByte(4114, 100);  // type 0, operator 100
    b.Key(CT_Null, CL_NetId_NetworkType, 0, RK_Space);
    // Space on the network-type cell changes the byte from 100 to 0x80.
    EXPECT_EQ(b.M().GetByte(4114), 0x80);

    b.M().SetByte(154, 2);
    b.M().SetByte(1259, 0);
    // With byte 154 at 2 and byte 1259 at 0, both the scrambler cell and its check cell show a
    // warning. Setting byte 1259 to 7 clears the scrambler cell's warning.
    EXPECT_TRUE(b.Show(CT_Null, CL_Set_Scrambler).warning);
    EXPECT_TRUE(b.Show(CT_Null, CL_Check_SetMode_Scrm).warning);
    b.M().SetByte(1259, 7);
    EXPECT_FALSE(b.Show(CT_Null, CL_Set_Scrambler).warning);
}

}  // namespace
}  // namespace klr
