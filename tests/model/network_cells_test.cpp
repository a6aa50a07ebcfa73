// Network cells with their own rules: the block frequency plan, the preferred NDD list and the
// converted trunking values.
#include <gtest/gtest.h>

#include "model/image_fields.h"
#include "model/list_record.h"
#include "tests/model/cell_bench.h"

namespace klr {
namespace {

using test::CellBench;

void Block(CellBench& b, int row, int channel, std::uint32_t hz, int step) {
    int a = 1268 + 12 * row;
    SetB16(b.M(), a, channel);
    SetB32(b.M(), a + 2, hz);
    SetB32(b.M(), a + 6, hz);
    SetB16(b.M(), a + 10, step);
}

// Follows jumps and repeat keys as the grid does, on the cell the handler names.
test::Answer Follow(CellBench& b, test::Answer a, int id) {
    for (int guard = 0; a.rq.repeatKey && guard < 50; ++guard)
        a = b.Key(CT_BlockFreq, id, a.rq.jumpIndex, a.rq.repeatKey);
    return a;
}

TEST(BlockPlan, AChannelEnteredLowMovesUpToItsPlace) {
    CellBench b;
    SetB16(b.M(), 3776, 100);
    SetB16(b.M(), 3778, 1000);
    for (int k = 0; k < 4; ++k) Block(b, k, 100 * (k + 1), 150000000u, 12500);
    test::Answer a = Follow(b, b.Commit(CT_BlockFreq, CL_NetBlock_FreqCH, 3, "50"), CL_NetBlock_FreqCH);
    EXPECT_EQ(a.rq.jumpIndex, 0);
    EXPECT_EQ(ReadRecord(4, 0, b.M()).channel, 50);
    EXPECT_EQ(ReadRecord(4, 1, b.M()).channel, 100);
    EXPECT_EQ(ReadRecord(4, 3, b.M()).channel, 300);
    EXPECT_TRUE(b.Show(CT_BlockFreq, CL_NetBlock_FreqCH, 0).warning);  // below the minimum
    EXPECT_EQ(b.Show(CT_BlockFreq, CL_NetBlock_FreqCH, 1).text, "100 ");
}

TEST(BlockPlan, WarningsOnTheFirstRowAndOnTheGrid) {
    CellBench b;
    SetB16(b.M(), 3776, 100);
    SetB16(b.M(), 3778, 1000);
    EXPECT_TRUE(b.Show(CT_BlockFreq, CL_NetBlock_FreqCH, 0).warning);  // the plan must start
    Block(b, 0, 120, 450000000u, 12500);
    EXPECT_TRUE(b.Show(CT_BlockFreq, CL_NetBlock_FreqCH, 0).warning);
    Block(b, 0, 100, 450000000u, 12500);
    EXPECT_FALSE(b.Show(CT_BlockFreq, CL_NetBlock_FreqCH, 0).warning);
    EXPECT_FALSE(b.Show(CT_BlockFreq, CL_NetBlock_FreqRx, 0).warning);
    Block(b, 0, 100, 450006250u, 5000);  // a 6.25 kHz point with a 5 kHz step
    EXPECT_TRUE(b.Show(CT_BlockFreq, CL_NetBlock_FreqRx, 0).warning);
    EXPECT_TRUE(b.Show(CT_Null, CL_Check_Network_BlockFreq).warning);
    // A row below the first free one sends typing back up.
    test::Answer far = b.Key(CT_BlockFreq, CL_NetBlock_FreqCH, 3, '5');
    EXPECT_EQ(far.rq.jumpIndex, 2);
    EXPECT_EQ(far.rq.repeatKey, '5');
    EXPECT_EQ(b.Key(CT_BlockFreq, CL_NetBlock_FreqRx, 2, '1').rq.jumpId, CL_NetBlock_FreqCH);
}

TEST(PreferredNdd, FreeRowAppendsAndValuesFollowTheLength) {
    CellBench b;
    b.M().SetByte(4139, 0);
    EXPECT_EQ(b.Show(CT_PrefNdd, CL_Ndd_Length, 0).text, "");
    b.Commit(CT_PrefNdd, CL_Ndd_Length, 0, "3");
    EXPECT_EQ(b.M().GetByte(4139), 1);
    b.Commit(CT_PrefNdd, CL_Ndd_Value, 0, "12");
    EXPECT_EQ(ReadRecord(3, 0, b.M()).value, 7);  // 3 bits
    b.M().SetByte(4140 + 1, 20);
    EXPECT_TRUE(b.Show(CT_PrefNdd, CL_Ndd_Value, 0).warning);
    EXPECT_TRUE(b.Show(CT_Null, CL_Check_Hunt_Pref).warning);
    EXPECT_EQ(b.Key(CT_PrefNdd, CL_Ndd_Prio, 1, '4').rq.jumpId, CL_Ndd_Value);
}

TEST(TrunkingValues, ConvertedOnTheWayInAndOut) {
    CellBench b;
    SetB16(b.M(), 4132, 10667);
    EXPECT_EQ(b.Show(CT_Null, CL_TE_TH).text, "100");
    b.Commit(CT_Null, CL_TE_TH, 0, "50");
    EXPECT_EQ(GetB16(b.M(), 4132), 5333);
    SetB16(b.M(), 4206, 100);
    EXPECT_EQ(b.Show(CT_Null, CL_TE_NT).text, "120");
    b.Key(CT_Null, CL_TE_NT, 0, RK_Space);  // 121 would store 100 again: stepped once more
    EXPECT_EQ(GetB16(b.M(), 4206), 101);
}

}  // namespace
}  // namespace klr
