// Network and trunking cells on their pages: the block plan sorting itself with the cursor
// following and its checks, the network type switch, the timer and counter conversions, area
// addressing and preferred NDD ranges with their check.
#include <gtest/gtest.h>

#include "model/image_fields.h"
#include "model/list_record.h"
#include "tests/model/cells_page_bench.h"

namespace klr {
namespace {

using test::PageBench;

void PutBlock(cmcEeprom& m, int i, int channel) {
    ListRecord r = ReadRecord(4, i, m);
    r.channel = channel;
    r.rxHz = channel ? 450000000u + 12500u * static_cast<std::uint32_t>(channel) : 0;
    r.txHz = r.rxHz;
    r.step = 12500;
    WriteRecord(r, m);
}

class BlockPlanPage : public ::testing::Test {
protected:
    void SetUp() override {
        SetB16(b.M(), 3776, 100);
        SetB16(b.M(), 3778, 1023);
        for (int i = 0; i < 40; ++i) PutBlock(b.M(), i, i < 4 ? 100 * (i + 1) : 0);
        b.Open("GI_Sheet_BlockFreq");
    }
    int Channel(int i) { return GetB16(b.M(), 1268 + 12 * i); }
    PageBench b{kModelMpt};
};

// A channel typed out of order moves, whole record and cursor, to its place in the plan.
TEST_F(BlockPlanPage, AChannelTypedOutOfOrderMovesToItsPlaceAndTheCursorFollows) {
    struct Case {
        const char* name;
        int row;
        const char* typed;
        int channels[4];
        int cursor;
    };
    const Case cases[] = {
        {"below the others: up row by row", 3, "50", {50, 100, 200, 300}, 0},
        {"above its neighbour: down", 0, "250", {200, 250, 300, 400}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::uint32_t rx = ReadRecord(4, c.row, b.M()).rxHz;
        b.Type(CL_NetBlock_FreqCH, c.row, c.typed);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Channel(i), c.channels[i]) << i;
        EXPECT_EQ(ReadRecord(4, c.cursor, b.M()).rxHz, rx);  // the whole record moved
        EXPECT_EQ(b.Current().id, CL_NetBlock_FreqCH);
        EXPECT_EQ(b.Current().index, c.cursor);
    }
    // After the first case's move: 50 is below the minimum channel, the next row shows 100.
    SetUp();
    b.Type(CL_NetBlock_FreqCH, 3, "50");
    EXPECT_TRUE(b.Warning(CL_NetBlock_FreqCH, 0));
    EXPECT_FALSE(b.Warning(CL_NetBlock_FreqCH, 1));
    EXPECT_EQ(PageBench::Trim(b.Text(CL_NetBlock_FreqCH, 1)), "100");
}

TEST_F(BlockPlanPage, ChecksOfThePlan) {
    auto checkCell = [this] { return b.handler.CheckQuery(CT_Null, CL_Check_Network_BlockFreq, 0); };
    EXPECT_FALSE(b.Warning(CL_NetBlock_FreqCH, 0));
    EXPECT_FALSE(checkCell());
    for (int i = 0; i < 4; ++i) PutBlock(b.M(), i, 0);  // an empty plan: it must start somewhere
    EXPECT_TRUE(b.Warning(CL_NetBlock_FreqCH, 0));
    EXPECT_TRUE(checkCell());
    for (int i = 0; i < 4; ++i) PutBlock(b.M(), i, 100 * (i + 1));
    PutBlock(b.M(), 0, 120);  // the plan must start at the minimum channel
    EXPECT_TRUE(b.Warning(CL_NetBlock_FreqCH, 0));
    PutBlock(b.M(), 0, 100);
    PutBlock(b.M(), 2, 200);  // the same channel twice
    EXPECT_TRUE(b.Warning(CL_NetBlock_FreqCH, 1));
    EXPECT_TRUE(b.Warning(CL_NetBlock_FreqCH, 2));
    PutBlock(b.M(), 2, 300);
    // Frequency and step on different grids.
    ListRecord r = ReadRecord(4, 1, b.M());
    r.rxHz = 450006250;
    r.step = 5000;
    WriteRecord(r, b.M());
    EXPECT_TRUE(b.Warning(CL_NetBlock_FreqRx, 1));
    EXPECT_TRUE(checkCell());
    r.step = 6250;
    WriteRecord(r, b.M());
    EXPECT_FALSE(b.Warning(CL_NetBlock_FreqRx, 1));
    EXPECT_EQ(b.Text(CL_NetBlock_FreqCH, 4), "");
}

TEST_F(BlockPlanPage, TypingBeyondThePlanLandsOnTheFirstFreeChannel) {
    b.Press(CL_NetBlock_FreqRx, 6, '4');
    EXPECT_EQ(b.Current().id, CL_NetBlock_FreqCH);
    EXPECT_EQ(b.Current().index, 4);
    ASSERT_TRUE(b.grid.EditorOpen());
    b.grid.SetEditorText("500");
    b.sheet->EditorKeyDown(GridKey::Enter, {});
    EXPECT_EQ(Channel(4), 500);
}

TEST(NetworkCells, SwitchingToTypeOneDropsAnOperatorIdentityAboveThree) {
    PageBench b(kModelMpt);
    b.M().SetByte(4114, 100);
    b.Open("GI_Sheet_Network");
    b.Press(CL_NetId_NetworkType, 0, ' ');
    EXPECT_EQ(b.M().GetByte(4114), 0x80);
    EXPECT_EQ(PageBench::Trim(b.Text(CL_NetId_OperatorID, 0)), "0");
    b.Type(CL_NetId_OperatorID, 0, "9");  // type 1 allows 0..3
    EXPECT_EQ(b.M().GetByte(4114), 0x83);
}

TEST(TimerCells, SecondsAndTheSpecialConversions) {
    PageBench b(kModelMpt);
    b.Open("GI_Sheet_Timers");
    struct Case {
        int id;
        const char* text;
        int address;
        bool word;
        std::uint32_t stored;
    };
    const Case cases[] = {
        {CL_TE_TL, "12", 4134, false, 10000},  // whole multiples of 5 seconds
        {CL_TE_TL, "13", 4134, false, 15000}, {CL_TE_TA, "61", 4156, false, 60000},
        {CL_TE_TH, "50", 4132, true, 5333},                                        // units of 9.375 ms
        {CL_TE_TH, "100", 4132, true, 10667}, {CL_TE_NT, "120", 4206, true, 100},  // shown as stored x 1.2
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(CellName(k.id)) + " " + k.text);
        b.Type(k.id, 0, k.text);
        EXPECT_EQ(k.word ? static_cast<std::uint32_t>(GetB16(b.M(), k.address)) : GetB32(b.M(), k.address),
                  k.stored);
    }
    SetB16(b.M(), 4132, 10667);
    EXPECT_EQ(PageBench::Trim(b.Text(CL_TE_TH, 0)), "100");
}

TEST(TimerCells, NtStepsAlwaysChangeTheStoredNumber) {
    PageBench b(kModelMpt);
    b.Open("GI_Sheet_Timers");
    for (int stored = 86; stored <= 1030; ++stored) {
        for (int key : {32, 8}) {
            SetB16(b.M(), 4206, stored);
            b.Press(CL_TE_NT, 0, key);
            EXPECT_NE(GetB16(b.M(), 4206), stored) << "stored " << stored << " key " << key;
        }
    }
    SetB16(b.M(), 4206, 1030);
    b.Press(CL_TE_NT, 0, ' ');
    EXPECT_EQ(GetB16(b.M(), 4206), 86);  // 1236 wraps to 103
}

TEST(AreaAddressCells, TypeTwoValuesAreBoundByTheAreaBits) {
    PageBench b(kModelMpt);
    b.M().SetByte(3912, 4);
    b.M().SetByte(3913, 1);
    ListRecord r = ReadRecord(2, 0, b.M());
    r.type = 2;
    r.value = 0;
    WriteRecord(r, b.M());
    b.Open("GI_Sheet_Aad");
    for (auto [text, stored] : {std::pair{"0", 0}, {"9", 9}, {"15", 15}, {"16", 15}}) {
        b.Type(CL_Aad_Value, 0, text);
        EXPECT_EQ(ReadRecord(2, 0, b.M()).value, stored) << text;
    }
    b.M().SetByte(3912, 3);
    EXPECT_TRUE(b.Warning(CL_Aad_Value, 0));  // 15 no longer fits
    // A value typed on the first free row starts with its type.
    b.Press(CL_Aad_Value, 1, ' ');
    EXPECT_EQ(b.Current().id, CL_Aad_Type);
    EXPECT_EQ(b.M().GetByte(3913), 2);
}

TEST(PreferredNddCells, LengthAndValueFollowTheNetworkType) {
    PageBench b(kModelMpt);
    b.M().SetByte(4114, 0);
    b.M().SetByte(4139, 0);
    b.Open("GI_Sheet_PrefNdd");
    EXPECT_EQ(b.Text(CL_Ndd_Length, 0), "");
    b.Type(CL_Ndd_Length, 0, "7");  // type 0 allows lengths up to 4
    EXPECT_EQ(b.M().GetByte(4139), 1);
    EXPECT_EQ(ReadRecord(3, 0, b.M()).length, 4);
    // The value keeps as many bits as the length allows.
    for (auto [length, typed, stored] : {std::tuple{"4", "20", 15}, {"3", "12", 7}}) {
        b.Type(CL_Ndd_Length, 0, length);
        b.Type(CL_Ndd_Value, 0, typed);
        EXPECT_EQ(ReadRecord(3, 0, b.M()).value, stored) << length << " " << typed;
    }
    b.Type(CL_Ndd_Length, 0, "4");
    b.Type(CL_Ndd_Value, 0, "20");
    EXPECT_EQ(ReadRecord(3, 0, b.M()).value, 15);
    b.Type(CL_Ndd_Prio, 0, "11");
    EXPECT_EQ(ReadRecord(3, 0, b.M()).priority, 10);
    b.M().SetByte(4140 + 2, 9);  // a stored length beyond type 0
    EXPECT_TRUE(b.Warning(CL_Ndd_Length, 0));
    EXPECT_TRUE(b.handler.CheckQuery(CT_Null, CL_Check_Hunt_Pref, 0));
    b.M().SetByte(4114, 0x80);
    EXPECT_FALSE(b.Warning(CL_Ndd_Length, 0));
    // The priority of a free row sends the key to its value, and that on to the length.
    b.Press(CL_Ndd_Prio, 1, '3');
    EXPECT_EQ(b.Current().id, CL_Ndd_Length);
    EXPECT_EQ(b.Current().index, 1);
}

}  // namespace
}  // namespace klr
