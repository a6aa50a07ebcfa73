// Every list cell with the index one past its list's end: the handler refuses the request and
// the image keeps every byte, whether the cell is asked in its category or in none.
#include "sheets/list_bounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/image_fields.h"
#include "tests/model/cell_bench.h"
#include "tests/model/cells_page_bench.h"

namespace klr {
namespace {

using test::CellBench;

struct ListCell {
    std::uint32_t category;
    int id;
    const char* list;
    int entries;
};

// clang-format off
const ListCell kListCells[] = {
    {CT_DirM, CL_DirM_Text, "CT_DirM", 24},           {CT_DirM, CL_DirM_Number, "CT_DirM", 24},
    {CT_Null, CL_DirM_Text, "CT_DirM", 24},           {CT_SelGrp, CL_SelGrp_Text, "CT_SelGrp", 16},
    {CT_SelGrp, CL_SelGrp_Number, "CT_SelGrp", 16},   {CT_Dtmf, CL_DtmfCode, "CT_Dtmf", 4},
    {CT_Scrm, CL_Scrm_Code, "CT_Scrm", 5},            {CT_Null, CL_ScrmSel, "CT_Scrm", 5},
    {CT_Null, CL_Key_Trunk, "CL_Key_Trunk", 8},       {CT_Null, CL_Key_Conve, "CL_Key_Conve", 8},
    {CT_StCall, CL_CallSC_Text, "CT_StCall", 32},     {CT_Groups, CL_CallGroup_Number, "CT_Groups", 16},
    {CT_HuntCh, CL_HuntNCh, "CT_HuntCh", 40},         {CT_5Digit, CL_Pers5digit_chars, "CT_5Digit", 40},
    {CT_CEdit, CL_Pcg, "CT_CEdit", 16},               {CT_Aad, CL_Aad_Value, "CT_Aad", 100},
    {CT_PrefNdd, CL_Ndd_Value, "CT_PrefNdd", 4},      {CT_BlockFreq, CL_NetBlock_FreqRx, "CT_BlockFreq", 40},
    {CT_Conv, CL_PersConv_FreqRx, "CT_Conv", 32},     {CT_CRange_I, CL_Person_CRangeInd_Min, "CT_CRange_I", 6},
    {CT_CRange_G, CL_Person_CRangeGrp_Max, "CT_CRange_G", 6},
    // A cell asked in a shorter list's category is bound by that list.
    {CT_Dtmf, CL_DirM_Text, "CT_Dtmf", 4},
};
// clang-format on

std::vector<std::uint8_t> Bytes(const cmcEeprom& m) { return {m.Data(), m.Data() + m.Size()}; }

TEST(ListBounds, AnIndexOnePastTheEndIsRefusedAndTheImageKeepsEveryByte) {
    for (const ListCell& l : kListCells) {
        SCOPED_TRACE(std::string(CellName(l.id)) + " in " + CategoryName(l.category));
        auto bound = BrokenListBound(l.category, l.id, l.entries);
        ASSERT_TRUE(bound);
        EXPECT_EQ(bound->name, l.list);
        EXPECT_EQ(bound->entries, l.entries);
        EXPECT_FALSE(BrokenListBound(l.category, l.id, l.entries - 1));
        EXPECT_TRUE(BrokenListBound(l.category, l.id, -1));

        CellBench b;
        const std::vector<std::uint8_t> before = Bytes(b.M());
        for (const char* text : {"HACKED", "1", "146.025"}) {
            test::Answer a = b.Commit(l.category, l.id, l.entries, text);
            EXPECT_EQ(a.text, "");
            EXPECT_EQ(a.result, HandleResult::None);
        }
        for (int key :
             {int{RK_Delete}, int{RK_Insert}, int{RK_CarryUp}, int{RK_Paste}, int{'5'}, int{RK_Enter}})
            b.Key(l.category, l.id, l.entries, key);
        EXPECT_TRUE(Bytes(b.M()) == before);
    }
}

// The cell's display text after a request; with text, that text committed first.
std::string Request(test::PageBench& b, std::uint32_t category, int id, int index, const std::string* text) {
    cmcCellObj cell;
    cell.category = category;
    cell.id = id;
    cell.index = index;
    cmcCellCapsule rq;
    rq.cell = &cell;
    if (text) {
        rq.inputMode = InputMode::Text;
        rq.inText = *text;
    }
    b.handler.Handle(rq, false);
    return rq.outText;
}

// A call-range cell asked in no category, or in the other range's, works on its own list: it
// was a fatal fault ("Unknown record kind") or the other list's bytes.
TEST(ListBounds, CallRangeCellsUseTheirOwnListWhateverTheCategory) {
    test::PageBench b(kModelCps);
    auto request = [&b](std::uint32_t category, int id, int index, const std::string* text) {
        return Request(b, category, id, index, text);
    };
    for (int a = 4349; a < 4373 + 24; ++a) b.M().SetByte(a, 0);  // both ranges empty
    const std::string individual = "20300";
    request(CT_Null, CL_Person_CRangeInd_Max, 0, &individual);
    EXPECT_NE(GetB16(b.M(), 4349 + 2), 0);
    EXPECT_EQ(GetB16(b.M(), 4373 + 2), 0);
    EXPECT_EQ(request(CT_Null, CL_Person_CRangeInd_Max, 0, nullptr),
              request(CT_CRange_I, CL_Person_CRangeInd_Max, 0, nullptr));
    const std::string group = "20910";
    request(CT_CRange_I, CL_Person_CRangeGrp_Min, 1, &group);
    EXPECT_NE(GetB16(b.M(), 4373 + 4), 0);
    EXPECT_EQ(GetB16(b.M(), 4349 + 4), 0);
}

// Any cell of a record list asked outside its list (no category, another list's) was a fatal
// fault; it works on its own list's entry, as its page asks it.
TEST(ListBounds, RecordListCellsAskedOutsideTheirListUseTheirOwnEntry) {
    test::PageBench b(kModelMpt);
    auto request = [&b](std::uint32_t category, const std::string* text) {
        return Request(b, category, CL_PersConv_FreqRx, 3, text);
    };
    const struct {
        std::uint32_t category;
        std::string typed, shown;
    } cases[] = {
        {CT_Null, "450.0125", "450.01250"},
        {CT_StCall, "451", "451.00000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CategoryName(c.category));
        request(c.category, &c.typed);
        EXPECT_EQ(request(c.category, nullptr), c.shown);
        EXPECT_EQ(request(CT_Conv, nullptr), c.shown);
    }
    // Lists with a step of their own take the request, if at all; nothing ends the program.
    for (std::uint32_t category : {CT_5Digit, CT_Aad}) request(category, &cases[0].typed);
}

}  // namespace
}  // namespace klr
