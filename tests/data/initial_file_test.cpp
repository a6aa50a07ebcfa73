// The model's initial files beside the program: accepted as the program accepts a radio's data,
// free of what the warning check flags, and every choice they store has a text.
#include <gtest/gtest.h>

#include <string>

#include "image/clone_file.h"
#include "sheets/selection_list.h"
#include "tests/data/installed_overlay.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

using test::InstalledOverlay;

class InitialFile : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        image_.SetSize(8192);
        cmcHcfFile file;
        file.SetImage(image_);
        file.SetModelCode(kModelCode);
        file.SetMapRevCheck([](int revision) { return revision == kMapRevision; });
        std::string name = "KLR52M" + ovl_.Texts().GetText("GI_App_InitialFile_" + GetParam(), 0);
        ASSERT_EQ(file.LoadImage(test::BinDir() + name), FileErr::None) << name;
    }
    int U8(int a) const { return image_.GetByte(a); }
    int B16(int a) const { return (U8(a) << 8) | U8(a + 1); }
    long B32(int a) const { return (static_cast<long>(B16(a)) << 16) | B16(a + 2); }

    InstalledOverlay ovl_;
    cmcEeprom image_;
};

TEST_P(InitialFile, PassesTheChecksOfARadioRead) {
    EXPECT_FALSE(cmcHcfFile::CheckSignature(image_, true));
    EXPECT_FALSE(cmcHcfFile::CheckNewer(image_));
    EXPECT_EQ(cmcHcfFile::CommentFromImage(image_), "Factory default");
}

TEST_P(InitialFile, HoldsAWorkingNetworkPlanAndValidNumbers) {
    int minCh = B16(3776), maxCh = B16(3778);
    ASSERT_GE(minCh, 1);
    ASSERT_LE(minCh, maxCh);
    ASSERT_LE(maxCh, 1023);
    // The block plan starts at the minimum channel; receive, transmit and step share a grid.
    EXPECT_EQ(B16(1268), minCh);
    long rx = B32(1270), tx = B32(1274);
    int step = static_cast<std::int16_t>(B16(1278));
    bool grid5 = rx % 5000 == 0 && tx % 5000 == 0 && step % 5000 == 0;
    bool grid625 = rx % 6250 == 0 && tx % 6250 == 0 && step % 6250 == 0;
    EXPECT_TRUE(grid5 || grid625);
    for (int k = 1; k < 40; ++k) EXPECT_EQ(B16(1268 + 12 * k), 0) << "block " << k;
    // A hunt list inside the channel range.
    int hunt = U8(3790);
    ASSERT_GE(hunt, 1);
    for (int k = 0; k < hunt; ++k) {
        EXPECT_GE(B16(3791 + 3 * k), minCh);
        EXPECT_LE(B16(3791 + 3 * k), maxCh);
    }
    // Own fleets: bases within the ident range, highest members in their ranges, no overlap.
    int indBase = B16(3514), grpBase = B16(3516), lastInd = B16(3518), lastGrp = B16(3520);
    EXPECT_TRUE((lastInd >= 20 && lastInd <= 89) || (lastInd >= 200 && lastInd <= 899));
    EXPECT_TRUE((lastGrp >= 90 && lastGrp <= 99) || (lastGrp >= 900 && lastGrp <= 998));
    int indMax = indBase + lastInd - (lastInd >= 100 ? 200 : 20);
    int grpMax = grpBase + lastGrp - (lastGrp >= 100 ? 900 : 90);
    EXPECT_GE(indBase, 2);
    EXPECT_GE(grpBase, 2);
    EXPECT_LE(indMax, 8100);
    EXPECT_LE(grpMax, 8100);
    EXPECT_TRUE(indMax < grpBase || grpMax < indBase);
    // MPT: own, despatcher, emergency and short-data idents are individuals of the own fleet.
    // CPS: idents of fleet 20 (six small fleets of 135 idents per block), members 200 to 317.
    for (int a : {3373, 3767, 3770, 3773}) {
        if (GetParam() == "CPS") {
            EXPECT_GE(B16(a), 1) << a;
            EXPECT_LE(B16(a), 118) << a;
        } else {
            EXPECT_GE(B16(a), indBase) << a;
            EXPECT_LE(B16(a), indMax) << a;
        }
    }
    EXPECT_EQ(U8(3763) | U8(3764) | U8(3765), 0);
    EXPECT_EQ(U8(4397), 0);  // all three stored as individuals
    EXPECT_EQ(U8(182), 0);   // no status query
    // Counted lists are empty, and their free entries hold nothing the pages would flag.
    for (int count : {3383, 3522, 3913, 4139}) EXPECT_EQ(U8(count), 0) << count;
    for (int k = 0; k < 4; ++k) EXPECT_GE(U8(4140 + 4 * k + 3), 1);  // NDD priority 1..10
}

// Every choice a setting holds in the default image shows a text from its list.
TEST_P(InitialFile, EveryStoredChoiceHasAText) {
    struct Field {
        int address;
        int shift;
        int bits;
        const char* list;
    };
    bool cps = GetParam() == "CPS";
    std::vector<Field> fields = {
        {4240, 0, 2, "Pers_RfPower"},
        {4238, 7, 1, "Misc_YesNo"},
        {4238, 6, 1, "Misc_Enable"},
        {4238, 5, 1, "Misc_Enable"},
        {4238, 4, 1, "Misc_Enable"},
        {4238, 3, 1, "Misc_Enable"},
        {4238, 0, 1, "Misc_Enable"},
        {4238, 2, 1, "Misc_OnOff"},
        {4238, 1, 1, "Misc_OnOff_I"},
        {4187, 0, 1, "Misc_Enable_I"},
        {4187, 1, 1, "Misc_Enable_I"},
        {3448, 0, 8, cps ? "DynGrp_Cps" : "DynGrp_Mpt"},
        {4240, 5, 1, "QueueDel"},
        {4240, 7, 1, "FFSK_Modulation"},
        {4240, 6, 1, "ChSpacing"},
        {4239, 7, 1, "Send8PABX"},
        {4239, 6, 1, "Misc_Enable"},
        {4239, 5, 1, "Misc_Enable"},
        {4239, 4, 1, "Misc_Enable"},
        {4116, 1, 1, "Misc_OnOff"},
        {4114, 7, 1, "NetworkType"},
        {4115, 0, 8, "ControlCategory"},
        {3775, 0, 8, "SyncCodeword"},
        {4298, 7, 1, "TSCLIM"},
        {4184, 0, 8, cps ? "StepCLIM_Cps" : "StepCLIM_Mpt"},
        {4117, 0, 1, "Misc_Enable_I"},
        {158, 0, 2, "Backlight"},
        {144, 4, 4, "Ringer"},
        {144, 0, 4, "Ringer"},
        {150, 0, 8, "Contrast"},
        {158, 7, 1, "Misc_OnOff"},
        {149, 0, 8, "MicGain"},
        {145, 0, 4, "VoxGain"},
        {145, 4, 4, "VoxDelay"},
        {154, 0, 8, "Scrambler"},
        {191, 6, 1, "Misc_Enable"},
        {191, 7, 1, "Misc_Enable_I"},
        {191, 3, 1, "Comm_StartScr"},
        {4212, 0, 8, "Misc_Enable_I"},
        {1256, 3, 1, "Scrm_Type"},
        {1256, 6, 2, "Scrm_Syn"},
        {1256, 4, 2, "Scrm_Timing"},
        {1190, 7, 1, "Ctcss_Burst"},
        {11, 7, 1, "Misc_OnOff_I"},
        {11, 6, 1, "Maker_DtcsPolarity"},
        {11, 5, 1, "Maker_DtcsPolarity"},
        {11, 2, 1, "Maker_PllRef"},
    };
    for (int bit = 0; bit < 8; ++bit) fields.push_back({4188, bit, 1, "Misc_Enable_I"});
    for (int n : {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13})
        fields.push_back({222 + n / 8, 7 - n % 8, 1, "Misc_Enable"});
    for (int i = 0; i < 8; ++i) {
        const char* trunk = i == 6 ? "KeyAssign_UpOnly" : i == 7 ? "KeyAssign_DownOnly" : "KeyAssign_Trunk";
        const char* conve = i == 6 ? "KeyAssign_UpOnly" : i == 7 ? "KeyAssign_DownOnly" : "KeyAssign_Conve";
        fields.push_back({160 + i, 0, 8, trunk});
        fields.push_back({168 + i, 0, 8, conve});
    }
    // Conventional channels take these fields from the image when a frequency is typed in.
    for (int k = 0; k < 32; ++k) {
        int a = 608 + 18 * k;
        fields.push_back({a + 13, 7, 1, "Ch_Nar"});
        fields.push_back({a + 12, 4, 1, "Misc_OnOff2"});
        fields.push_back({a + 12, 2, 2, "Ch_Lockout"});
        fields.push_back({a + 12, 0, 2, "Ch_RfPower"});
    }
    for (const Field& f : fields) {
        int value = (U8(f.address) >> f.shift) & ((1 << f.bits) - 1);
        std::string list = std::string("GI_Sheet_Sel_") + f.list;
        EXPECT_TRUE(SelectionText(ovl_.Texts(), list, value).has_value())
            << f.address << " bit " << f.shift << " = " << value << " in " << list;
    }
    // Whole numbers chosen from lists.
    EXPECT_TRUE(SelectionText(ovl_.Texts(), "GI_Sheet_Sel_CLIME", static_cast<int>(B32(4180))).has_value());
    EXPECT_TRUE(SelectionText(ovl_.Texts(), "GI_Sheet_Sel_Map27Baud", B16(4304)).has_value());
    EXPECT_TRUE(
        SelectionText(ovl_.Texts(), "GI_Sheet_Sel_ChStep", static_cast<std::int16_t>(B16(1278))).has_value());
}

INSTANTIATE_TEST_SUITE_P(Models, InitialFile, ::testing::Values("MPT", "CPS"));

}  // namespace
}  // namespace klr
