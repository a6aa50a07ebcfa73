// Category and cell-name tables, colour names and the record-kind mapping.
#include "sheets/cell_names.h"

#include <gtest/gtest.h>

#include "sheets/colour_names.h"

namespace klr {
namespace {

// Each case checks both directions, name to id and id to name, at the first and last id of a
// catalogue range.
TEST(CellNames, NumbersFollowTheCatalogueAtEveryRangeBoundary) {
    struct Case {
        const char* name;
        int id;
    } cases[] = {
        {"CL_Null", 0},
        {"Flex0", 1},
        {"FlexDtcs", 2},
        {"CL_Menu_File_New", 3},
        {"CL_Menu_Debug_Compare", 22},
        {"CallSheet", 23},
        {"CL_Check_Person_Identity_Cps", 24},
        {"CL_Check_SetMode_Scrm", 37},
        {"CL_CloneInfo_Model", 38},
        {"CL_CloneInfo_Esn", 44},
        {"CL_PMenu_Edit", 45},
        {"CL_PMenu_Clear", 50},
        {"CL_PMenu_TxInh", 53},
        {"CL_Person_OwnPrefix", 54},
        {"CL_SysMes_Aborted", 74},
        {"CL_SysMes_US_Scrambler", 121},
        {"CL_SelGrp_Number", 122},
        {"CL_CallEmer_BeepLed", 170},
        {"CL_NetId_NetworkType", 171},
        {"CL_Aad_Value", 197},
        {"CL_TE_TA", 198},
        {"CL_TE_NPOFF", 232},
        {"CL_HuntNNo", 233},
        {"CL_Ndd_Prio", 243},
        {"CL_Key_Trunk", 244},
        {"CL_ScrmSel", 269},
        {"CL_PersConv_FreqRx", 270},
        {"CL_PersConv_ScanTag", 278},
        {"CL_Comm_CloneComment1", 279},
        {"CL_Comm_ManualHunt_Cps", 296},
        {"CL_MAP27_Enable", 297},
        {"CL_Pcg", 317},
        {"CL_Maker_SQLDelay", 318},
        {"CL_Maker_PSave_OnTimer2", 337},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CellIdByName(c.name), c.id);
        EXPECT_STREQ(CellName(c.id), c.name);
    }
    // An empty name does not end the program; it gives 339, one past the last id 338. Ids out of
    // range, such as 339 or -1, have the empty name.
    EXPECT_EQ(CellIdByName(""), 339);
    EXPECT_EQ(CL_Maker_PSave_OnTimer2, 337);
    // 338 follows the last catalogue id 337.
    EXPECT_EQ(CellIdByName("CL_Check_Conv_Band"), 338);  // the check cells added after the catalogue
    EXPECT_STREQ(CellName(339), "");
    EXPECT_STREQ(CellName(-1), "");
}

TEST(CellNames, CategoriesAndRecordKinds) {
    // The expected record kind for each category 0..17. The loop covers 0..16, and 17 is checked
    // on its own below.
    const int kinds[18] = {0, 0, 5, 6, 0, 0, 0, 8, 0, 0, 3, 2, 4, 1, 0, 0, 7, 0};
    for (std::uint32_t c = 0; c < 17; ++c) {
        SCOPED_TRACE(c);
        // Every category name must map back to its own number.
        EXPECT_EQ(CategoryByName(CategoryName(c)), c);
        EXPECT_EQ(RecordKindOf(c), kinds[c]);
    }
    // An empty category name gives 17, one past the last listed category, and that value still has
    // a record kind.
    EXPECT_EQ(CategoryByName(""), 17u);
    EXPECT_EQ(RecordKindOf(17), 0);
    EXPECT_EQ(CategoryByName("CT_Conv"), 13u);
    EXPECT_EQ(RecordKindOf(CT_Conv), 1);
}

TEST(CellNames, BothListsShareOneTable) {
    // Once both lists are entered, a name of either resolves through either lookup.
    CellIdByName("CL_Null");
    // These two calls only load both tables; their results are not used.
    CategoryByName("CT_Null");
    // A category name looked up as a cell gives the category's number, and a cell name looked up
    // as a category gives the cell's id.
    EXPECT_EQ(CellIdByName("CT_Conv"), 13);
    EXPECT_EQ(CategoryByName("CL_PersConv_FreqRx"), 270u);
}

TEST(CellNamesDeathTest, UnknownNamesAndCategoriesEndTheProgram) {
    // Unknown names exit with code 3. The message is matched as a regular expression against
    // standard error, and it quotes the name.
    EXPECT_EXIT(CategoryByName("CT_Nope"), testing::ExitedWithCode(3),
                "Cannot use the specified category.\n'CT_Nope'");
    EXPECT_EXIT(CellIdByName("CL_nope"), testing::ExitedWithCode(3),
                "Cannot use the specified cell.\n'CL_nope'");
    // Case matters.
    EXPECT_EXIT(CellIdByName("cl_null"), testing::ExitedWithCode(3), "Cannot use the specified cell.");
    // 18 is the first value without a record kind.
    EXPECT_EXIT(RecordKindOf(18), testing::ExitedWithCode(3), "Unknown Cell Category.");
}

// Names match only exactly: case matters and blanks are not trimmed. The table accepts the
// spelling "clHightlightText" and rejects "clHighlightText".
TEST(ColourNames, ExactNamesOnly) {
    struct Case {
        const char* name;
        bool found;
        Colour value;
    } cases[] = {
        {"clAqua", true, 0xFFFF00},       {"clMaroon", true, 0x000080},
        {"clYellow", true, 0x00FFFF},     {"clBackground", true, 0x80000001},
        {"clWindow", true, 0x80000005},   {"clHightlightText", true, 0x8000000E},
        {"clGrayText", true, 0x80000011}, {"clBtnHighlight", true, 0x80000014},
        {"clHighlightText", false, 0},    {"clwindow", false, 0},
        {" clWindow", false, 0},          {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sentinel shows that a failed lookup leaves the output value untouched.
        Colour v = 0x12345678;
        EXPECT_EQ(ColourByName(c.name, v), c.found);
        EXPECT_EQ(v, c.found ? c.value : 0x12345678u);
    }
}

}  // namespace
}  // namespace klr
