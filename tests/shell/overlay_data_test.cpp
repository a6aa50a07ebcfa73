// The installed overlay holds every text the file, settings and start-up code asks for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "image/clone_file.h"
#include "tests/support/temp_dir.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

// Reads the installed KLR52M.OVL from the binary directory. Each listed index must exist with a
// non-empty first line. The open dialog's first line is the "hcf" extension and its second holds a
// "*.hcf" filter, and the tree change delay parses as a positive number.
TEST(OverlayData, SystemTextsExist) {
    cmcGTex g(test::BinDir() + "KLR52M.OVL");
    for (const char* index : {"GI_Sys_AppTitle", "GI_Sys_AppTitleRev", "GI_Sys_Maker", "GI_Sys_MyHelpFile",
                              "GI_Sys_Dialog_FOpen", "GI_Sys_TreeChangeDelay", "GI_Sys_LockoutNewerData",
                              "GI_App_InitialFile_MPT", "GI_App_InitialFile_CPS", "GI_App_About_Caption",
                              "GI_App_About_Button", "GI_Mess_FileErr_Headline"}) {
        ASSERT_TRUE(g.Exists(index)) << index;
        EXPECT_FALSE(g.GetText(index, 0).empty()) << index;
    }
    EXPECT_EQ(g.GetText("GI_Sys_Dialog_FOpen", 0), "hcf");
    EXPECT_NE(g.GetText("GI_Sys_Dialog_FOpen", 1).find("*.hcf"), std::string::npos);
    EXPECT_GT(std::atoi(g.GetText("GI_Sys_TreeChangeDelay", 0).c_str()), 0);
    // File error messages take their text from the current overlay, so it is set before codes 1 to
    // 9 are asked for. It is cleared afterwards so no later test sees it.
    cmcGTex::SetCurrent(&g);
    for (int code = 1; code <= 9; ++code) {
        std::string message = cmcHcfFile::Message(static_cast<FileErr>(code));
        EXPECT_GT(message.size(), 40u) << code;
    }
    cmcGTex::SetCurrent(nullptr);
}

}  // namespace
}  // namespace klr
