// The application's cell handler on the installed overlay and the model's initial files: the
// warning check list is clean, every data cell of every page shows a text without a warning,
// and conforming the initial file changes nothing.
#include <gtest/gtest.h>

#include "image/clone_file.h"
#include "model/active_cell.h"
#include "model/app_state.h"
#include "model/conform.h"
#include "sheets/cell_spec.h"
#include "sheets/sheet.h"
#include "tests/data/installed_overlay.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

using test::InstalledOverlay;

class HandlerOnInitialFile : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        app_.ModelType = GetParam();
        std::string name =
            "KLR52M" + ovl_.Texts().GetText(
                           GetParam() == kModelCps ? "GI_App_InitialFile_CPS" : "GI_App_InitialFile_MPT", 0);
        cmcHcfFile file;
        file.SetImage(app_.TemplateImage);
        file.SetModelCode(kModelCode);
        file.SetMapRevCheck([](int revision) { return revision == kMapRevision; });
        ASSERT_EQ(file.LoadImage(test::BinDir() + name), FileErr::None);
        app_.MainImage.Assign(app_.TemplateImage);
    }

    InstalledOverlay ovl_;
    indAppState app_;
};

TEST_P(HandlerOnInitialFile, ConformingChangesNothing) {
    cmcEeprom conformed(8192);
    conformed.Assign(app_.TemplateImage);
    ConformImage(conformed, app_.TemplateImage, GetParam());
    for (int a = 0; a < 8192; ++a)
        EXPECT_EQ(conformed.GetByte(a), app_.TemplateImage.GetByte(a)) << "address " << a;
}

TEST_P(HandlerOnInitialFile, WarningCheckListIsClean) {
    indActiveCell handler(app_);
    for (const std::string& line : ovl_.Lines("GI_WarningCheckList")) {
        cmcCellObj cell;
        ParseCellSpec(cell, line, nullptr);
        EXPECT_FALSE(handler.CheckQuery(cell.category, cell.id, cell.index)) << line;
    }
}

TEST_P(HandlerOnInitialFile, EveryPageShowsItsValuesWithoutWarnings) {
    indActiveCell handler(app_);
    for (bool maker : {false, true}) {
        app_.MakerMode = maker;
        for (const auto& node : ovl_.TreeNodes(GetParam() == kModelCps, maker)) {
            const std::string& name = *node.cell.parameter;
            cuiSheet sheet(nullptr, 0, 0, ovl_.Texts(), name);
            sheet.SetHandler(&handler);
            sheet.Show();
            for (int r = 0; r < sheet.RowCount(); ++r) {
                for (int c = 0; c < sheet.ColCount(); ++c) {
                    const cmcCellObj& cell = sheet.Cell(c, r);
                    if (!cell.HasId()) continue;
                    cuiSheet::Display d = sheet.CellDisplay(c, r);
                    SCOPED_TRACE(name + " " + CellName(cell.id) + "[" + std::to_string(cell.index) + "]");
                    EXPECT_FALSE(d.warning) << d.text;
                    // Cells without a behaviour show "*Yet*"; none belongs on a page.
                    EXPECT_EQ(d.text.find("*Yet*"), std::string::npos) << d.text;
                    // Settings (not list entries) always show a value: a choice without a
                    // text would show nothing. Texts may be blank, and display texts are drawn
                    // as glyphs.
                    bool text = cell.id == CL_Comm_CloneComment1 || cell.id == CL_Comm_CloneComment2 ||
                                cell.id == CL_Comm_OpeningText ||
                                (cell.id >= CL_SysMes_Aborted && cell.id <= CL_SysMes_US_Scrambler);
                    if (cell.category == CT_None && !text) { EXPECT_FALSE(d.text.empty()); }
                }
            }
        }
    }
    // The tone of every channel and the selection lists' own cells.
    cuiSheet list(nullptr, 0, 0, ovl_.Texts(), "GI_Sheet_Sel_Scrambler");
    list.SetListMode(true);
    list.SetHandler(&handler);
    list.Show();
    for (int r = 1; r < list.RowCount(); ++r) EXPECT_EQ(list.CellDisplay(1, r).text.rfind("Code=", 0), 0u);
}

// The demo file's channels: every column of a channel in use shows its choice or value.
TEST(HandlerOnDemoFile, ChannelsInUseShowEveryColumn) {
    InstalledOverlay ovl;
    indAppState app;
    app.MainImage.SetSize(8192);
    cmcHcfFile file;
    file.SetImage(app.MainImage);
    file.SetModelCode(kModelCode);
    file.SetMapRevCheck([](int revision) { return revision == kMapRevision; });
    ASSERT_EQ(file.LoadImage(test::SourceDir() + "docs/samples/demo.hcf"), FileErr::None);
    indActiveCell handler(app);
    cuiSheet sheet(nullptr, 0, 0, ovl.Texts(), "GI_Sheet_Conv");
    sheet.SetHandler(&handler);
    sheet.Show();
    int inUse = 0;
    for (int r = 0; r < sheet.RowCount(); ++r) {
        if (sheet.Cell(1, r).id != CL_PersConv_FreqRx || sheet.CellDisplay(1, r).text.empty()) continue;
        ++inUse;
        for (int c = 1; c < sheet.ColCount(); ++c) {
            cuiSheet::Display d = sheet.CellDisplay(c, r);
            EXPECT_FALSE(d.text.empty()) << "row " << r << " column " << c;
            EXPECT_FALSE(d.warning) << "row " << r << " column " << c;
        }
    }
    EXPECT_EQ(inUse, 4);
}

INSTANTIATE_TEST_SUITE_P(Models, HandlerOnInitialFile, ::testing::Values(kModelMpt, kModelCps));

}  // namespace
}  // namespace klr
