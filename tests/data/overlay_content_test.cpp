// The installed overlay: every index the programs ask for, every tree page, menu, toolbar,
// context menu and selection list builds, and every setting of the radio stands on a page
// of the right model and mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "sheets/cell_names.h"
#include "sheets/cell_spec.h"
#include "sheets/selection_list.h"
#include "tests/data/installed_overlay.h"

namespace klr {
namespace {

using test::FatalFault;
using test::InstalledOverlay;
using test::PlacedCell;
using test::ThrowingUi;

// Lists the handlers open, by list name.
const char* const kSelectionLists[] = {
    "AadType",         "Backlight",        "CLIME",
    "ChSpacing",       "ChStep",           "Ch_Lockout",
    "Ch_Nar",          "Ch_RfPower",       "Comm_StartScr",
    "Contrast",        "ControlCategory",  "Ctcss",
    "Ctcss_Burst",     "DynGrp_Cps",       "DynGrp_Mpt",
    "FFSK_Modulation", "KeyAssign_Conve",  "KeyAssign_DownOnly",
    "KeyAssign_Trunk", "KeyAssign_UpOnly", "Maker_DtcsPolarity",
    "Maker_PllRef",    "Map27Baud",        "MicGain",
    "Misc_Enable",     "Misc_Enable_I",    "Misc_OnOff",
    "Misc_OnOff2",     "Misc_OnOff_I",     "Misc_YesNo",
    "NetworkType",     "Pers_RfPower",     "Query",
    "QueueDel",        "Ringer",           "Scrambler",
    "Scrm_Syn",        "Scrm_Timing",      "Scrm_Type",
    "Send8PABX",       "StepCLIM_Cps",     "StepCLIM_Mpt",
    "SyncCodeword",    "TSCLIM",           "VoxDelay",
    "VoxGain",
};

TEST(OverlayContent, EveryIndexTheProgramsAskForExists) {
    InstalledOverlay ovl;
    // ASSERT stops at the first missing index, so one run names only one of several missing
    // entries.
    std::vector<std::string> names = {
        "GI_Sys_AppTitle",
        "GI_Sys_AppTitleRev",
        "GI_Sys_Maker",
        "GI_Sys_MyHelpFile",
        "GI_Sys_Dialog_FOpen",
        "GI_Sys_TreeChangeDelay",
        "GI_Sys_LockoutNewerData",
        "GI_App_InitialFile_MPT",
        "GI_App_InitialFile_CPS",
        "GI_App_About_Caption",
        "GI_App_About_Button",
        "GI_Form_Main_BasicCell",
        "GI_StatusPanel_Maker",
        "GI_WarningCheckList",
        "GI_Sys_Printer_Margins",
        "GI_Sys_Printer_FontPoints",
        "GI_Sys_Printer_FrameFont",
        "GI_Sys_Printer_NoPrinter",
        "GI_Sys_Printer_PrintingDialog",
        "GI_Mess_FileErr_Headline",
        "GI_Mess_Confirm_WriteFile",
        "GI_Mess_Confirm_WriteAnother",
        "GI_Mess_Confirm_CloneWrite",
        "GI_Mess_CloneWrite_Succeeded",
        "GI_Mess_DataError",
        "GI_Mess_Maker_Caution",
        "GI_Mess_CloneInfo_PllRef",
        "GI_Mess_CloneInfo_OverVolt",
        "GI_Mess_CloneInfo_Opt_Ut109",
        "GI_Mess_CloneInfo_Opt_Ut110",
        "GI_Mess_CloneInfo_Opt_Ut113",
        "GI_AppMess_ChangeModel",
        "GI_AppMess_Confirm_CpsFleet",
        "GI_AppMess_Confirm_CEdit_Clear",
        "GI_AppMess_Confirm_CEdit_Delete",
        "GI_AppMess_Conv_Overflow",
        "GI_AppMess_5Digit_Delete",
        "GI_AppMess_Aad_Delete",
        "GI_AppMess_BlockFreq_Delete",
        "GI_AppMess_CRange_Delete",
        "GI_AppMess_Call_Memory_Delete",
        "GI_AppMess_Conv_Delete",
        "GI_AppMess_Dtmf_Delete",
        "GI_AppMess_Groups_Delete",
        "GI_AppMess_HuntCh_Delete",
        "GI_AppMess_Ndd_Delete",
        "GI_AppMess_SelGroup_Delete",
        "GI_AppInd_AbbreviatedPSTN_Disable",
        "GI_AppInd_Button_OkCancel",
        "GI_AppInd_CLIM_NoLimit",
        "GI_AppInd_CharacterEditorCaption",
        "GI_AppInd_CpsOnly",
        "GI_AppInd_FallbackChOff",
        "GI_AppInd_MptOnly",
        "GI_AppInd_NameNetOpid",
        "GI_AppInd_OutofCh",
        "GI_AppInd_ScrmCodeOff",
        "GI_AppInd_TimerOff",
        "GI_AppInd_TimerOff2",
        "GI_AppItem_Ctcss",
        "GI_AppInd_NoQuery",
        "GI_AppInd_DirM_Dyn_Cps",
        "GI_Mess_CloneErr_Head",
        "GI_Mess_CloneErr_Check",
        "GI_AppNote_Model_CpsNotOffered",
    };
    // One message per kind of file error the loader reports.
    for (const char* file :
         {"FileOpen", "FileAccess", "Model", "Extra", "MapRev", "Format", "Coverage", "Data", "Newer"})
        names.push_back(std::string("GI_Mess_FileErr_") + file);
    // Outline reads both the basic cell and the body of each of these outlines.
    for (const char* outline : {"GI_Menu_Main", "GI_ToolBar_Main", "GI_ToolBar_CEdit", "GI_Tree_Main"}) {
        names.push_back(std::string(outline) + "_BasicCell");
        names.push_back(std::string(outline) + "_Body");
    }
    // A sheet is built from three entries: style, basic cell and cells.
    for (const char* sheet : {"GI_Sheet_CloneInfo", "GI_Sheet_Sel_Text"})
        for (const char* part : {"_Style", "_BasicCell", "_Cells"})
            names.push_back(std::string(sheet) + part);
    for (const char* list : kSelectionLists)
        for (const char* part : {"_Style", "_BasicCell", "_Cells"})
            names.push_back(std::string("GI_Sheet_Sel_") + list + part);

    for (const std::string& name : names) {
        ASSERT_TRUE(ovl.Texts().Exists(name)) << name;
        // Style entries may be empty, so only the other names must have a non-empty first line.
        if (name.find("_Style") == std::string::npos) {
            EXPECT_FALSE(ovl.Texts().GetText(name, 0).empty()) << name;
        }
    }
    // Texts read by line number: two button captions, a caption per network type, the
    // clone information's eight PLL references, the printer's three dialog texts.
    EXPECT_EQ(ovl.Lines("GI_AppInd_Button_OkCancel").size(), 2u);
    EXPECT_EQ(ovl.Lines("GI_AppInd_NameNetOpid").size(), 2u);
    EXPECT_EQ(ovl.Lines("GI_AppInd_OutofCh").size(), 2u);
    EXPECT_EQ(ovl.Lines("GI_Mess_CloneInfo_PllRef").size(), 8u);
    EXPECT_EQ(ovl.Lines("GI_Sys_Printer_PrintingDialog").size(), 3u);
    int margins[4];
    // A blank in the format matches any amount of white space, none included, so "10,10,10,10" and
    // "10 , 10, 10 ,10" both convert four values.
    EXPECT_EQ(std::sscanf(ovl.Texts().GetText("GI_Sys_Printer_Margins", 0).c_str(), "%d , %d , %d , %d",
                          &margins[0], &margins[1], &margins[2], &margins[3]),
              4);
}

TEST(OverlayContent, EveryTreePageBuildsAndPrintableOnesHaveATitle) {
    // The ThrowingUi is created before the overlay so that a sheet fault during BuildSheet reaches
    // ShowFatal and becomes a FatalFault caught for that node.
    ThrowingUi ui;
    InstalledOverlay ovl;
    auto nodes = ovl.Outline("GI_Tree_Main", true);
    // Fewer than 31 nodes would mean a cut-down tree body.
    ASSERT_GT(nodes.size(), 30u);
    EXPECT_EQ(nodes[0].depth, 0);
    std::set<std::string> seen;
    for (const auto& node : nodes) {
        SCOPED_TRACE(node.cell.Caption());
        // Print all builds the sheet of every node, folders included.
        ASSERT_EQ(node.cell.id, CallSheet);
        ASSERT_TRUE(node.cell.parameter.has_value());
        const std::string& sheet = *node.cell.parameter;
        // A page may appear twice only when its name holds _Mpt or _Cps.
        EXPECT_TRUE(seen.insert(sheet).second || sheet.find("_Mpt") != std::string::npos ||
                    sheet.find("_Cps") != std::string::npos)
            << "page named twice: " << sheet;
        EXPECT_GE(node.cell.imageIndex, 0);
        EXPECT_LE(node.cell.imageIndex, 3);
        // Catching per node lets the remaining nodes still be built and checked after one fault.
        try {
            ovl.BuildSheet(sheet);
        } catch (const FatalFault& f) { ADD_FAILURE() << sheet << ": " << f.what(); }
        // Every node, folders included, needs a TitleString= in its style.
        EXPECT_FALSE(ovl.Texts().GetText(sheet + "_Style", 0).find("TitleString=") == std::string::npos)
            << sheet;
    }
}

TEST(OverlayContent, TreeShowsEachModelItsOwnPagesAndMakerPagesOnlyInMakerMode) {
    InstalledOverlay ovl;
    // Collects the page names of the nodes TreeNodes keeps for one model and mode.
    auto names = [&](bool cps, bool maker) {
        std::set<std::string> out;
        for (const auto& n : ovl.TreeNodes(cps, maker)) out.insert(*n.cell.parameter);
        return out;
    };
    // MPT, CPS and maker MPT cover the model and maker cases the checks below need.
    auto mpt = names(false, false), cps = names(true, false), makerMpt = names(false, true);
    EXPECT_TRUE(mpt.count("GI_Sheet_Identity_Mpt") && !mpt.count("GI_Sheet_Identity_Cps"));
    EXPECT_TRUE(cps.count("GI_Sheet_Identity_Cps") && !cps.count("GI_Sheet_Identity_Mpt"));
    EXPECT_TRUE(cps.count("GI_Sheet_CallRanges") && !mpt.count("GI_Sheet_CallRanges"));
    EXPECT_TRUE(mpt.count("GI_Sheet_5Digit") && !cps.count("GI_Sheet_5Digit"));
    EXPECT_FALSE(mpt.count("GI_Sheet_Maker_Receiver"));
    EXPECT_TRUE(makerMpt.count("GI_Sheet_Maker_Receiver") && makerMpt.count("GI_Sheet_Maker_Synth"));
    // The first node is the one selected at start, so it must stay in every mode.
    EXPECT_EQ(ovl.TreeNodes(false, false).front().cell.Caption(),
              ovl.TreeNodes(true, true).front().cell.Caption());
}

// Every data cell with a behaviour stands on a page a technician reaches in the right model
// and mode; cells that show nothing stay off the pages.
TEST(OverlayContent, EveryDataCellStandsOnAPageOfItsModelAndMode) {
    ThrowingUi ui;
    InstalledOverlay ovl;
    // Maps each cell id to the pages it stands on, over every page kept in one model and mode.
    auto cellsOf = [&](bool cps, bool maker) {
        std::map<std::int32_t, std::set<std::string>> out;
        for (const auto& node : ovl.TreeNodes(cps, maker))
            for (const PlacedCell& c : ovl.BuildSheet(*node.cell.parameter)) out[c.id].insert(c.sheet);
        return out;
    };
    // All four combinations: the maker sets keep the most pages, so an absence there means absent
    // in that model.
    auto mpt = cellsOf(false, false), cps = cellsOf(true, false);
    auto makerMpt = cellsOf(false, true), makerCps = cellsOf(true, true);

    // Cells that show nothing; together with the emergency range below they must not appear even
    // in maker mode.
    const std::set<std::int32_t> offSheets = {
        CL_GroupCalls_Number, CL_GroupCalls_Enable,         CL_CallEmer_EmergencyCallEnable,
        CL_NetId_SILLength,   CL_NetId_PowerONRegistration, CL_TE_TD,
        CL_Comm_Password};
    auto off = [&](std::int32_t id) {
        return offSheets.count(id) || (id >= CL_CallEmer_EmergencySWEnable && id <= CL_CallEmer_BeepLed);
    };
    // Cells of one numbering scheme, by their codecs.
    const std::set<std::int32_t> mptOnly = {
        CL_Person_OwnNumber_Mpt, CL_Person_FleetInd,   CL_Person_LastInd,      CL_Person_FleetGrp,
        CL_Person_LastGrp,       CL_Pers5digit_No,     CL_Pers5digit_chars,    CL_Pers5digit_pfix,
        CL_Pers5digit_fin,       CL_CallOp_InterFleet, CL_CallOp_InterFleetGrp};
    const std::set<std::int32_t> cpsOnly = {
        CL_Person_OwnNumber_Cps, CL_Person_DefaultIndFleet,    CL_Person_DefaultGrpFleet,
        CL_Person_CRangeInd_Min, CL_Person_CRangeInd_Max,      CL_Person_CRangeGrp_Min,
        CL_Person_CRangeGrp_Max, CL_SysMes_Killed_Cps,         CL_CallOp_DespatcherPfix_Cps,
        CL_CallOp_SdmPfix_Cps,   CL_CallOp_GroupCallMaint_Cps, CL_CallOp_GroupCallCheckPfix_Cps,
        CL_CallOp_Send8PABX_Cps, CL_CallOp_KilledEnable_Cps,   CL_CallEmer_EmergencyPfix_Cps,
        CL_NetFleet_LargeFleet,  CL_NetFleet_MiddleFleet,      CL_NetFleet_SmallFleet,
        CL_Comm_ManualHunt_Cps};

    // Walks the ids in enumeration order; ids from CL_Maker_SQLDelay on are maker cells. The first
    // matching branch below decides which rule an id must meet.
    for (std::int32_t id = CL_Person_OwnPrefix; id <= CL_Maker_PSave_OnTimer2; ++id) {
        SCOPED_TRACE(CellName(id));
        bool maker = id >= CL_Maker_SQLDelay;
        if (off(id)) {
            EXPECT_FALSE(makerMpt.count(id) || makerCps.count(id));
        } else if (id == CL_ScrmSel) {
            // Shown beside the choices of the scrambler list.
            bool listed = false;
            // The scrambler list is built in list mode, where its own cells stand beside the
            // choices.
            for (const PlacedCell& c : ovl.BuildSheet("GI_Sheet_Sel_Scrambler", true))
                listed |= c.id == CL_ScrmSel;
            EXPECT_TRUE(listed);
        } else if (maker) {
            // A maker cell stays off the ordinary pages of both models and stands on the maker
            // pages of both.
            EXPECT_FALSE(mpt.count(id) || cps.count(id));
            EXPECT_TRUE(makerMpt.count(id) && makerCps.count(id));
        } else if (mptOnly.count(id)) {
            // An MPT-only cell must stand on an ordinary MPT page and on no CPS page, even in
            // maker mode.
            EXPECT_TRUE(mpt.count(id));
            EXPECT_FALSE(makerCps.count(id));
        } else if (cpsOnly.count(id)) {
            // The CPS-only rule mirrors the MPT one.
            EXPECT_TRUE(cps.count(id));
            EXPECT_FALSE(makerMpt.count(id));
        } else {
            // Every other cell must stand on an ordinary page of both models.
            EXPECT_TRUE(mpt.count(id) && cps.count(id));
        }
    }
}

TEST(OverlayContent, MainMenuHoldsEveryCommandWithItsShortcuts) {
    InstalledOverlay ovl;
    // Counts menu entries per id, since one id may stand on several entries.
    std::map<std::int32_t, int> items;
    std::set<std::string> shortcuts;
    for (const auto& e : ovl.Outline("GI_Menu_Main", true)) {
        if (!e.cell.HasId()) continue;
        items[e.cell.id]++;
        if (e.cell.parameter) {
            // A parameter is a shortcut, and no two entries may share one.
            EXPECT_TRUE(shortcuts.insert(*e.cell.parameter).second) << *e.cell.parameter;
        }
    }
    // Every command id from CL_Menu_File_New to CL_Help_Contents needs an entry.
    for (std::int32_t id = CL_Menu_File_New; id <= CL_Help_Contents; ++id)
        EXPECT_TRUE(items.count(id)) << CellName(id);
    EXPECT_EQ(items[CL_Menu_File_Recent], 10);  // the recent-file list keeps ten names
    for (const char* key : {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+P", "Ctrl+R", "Ctrl+W"})
        EXPECT_TRUE(shortcuts.count(key)) << key;
}

TEST(OverlayContent, ToolbarsUseImagesOfTheToolbarList) {
    InstalledOverlay ovl;
    auto main = ovl.Outline("GI_ToolBar_Main", false);
    std::set<std::int32_t> images;
    for (const auto& e : main) {
        // "-" and "/" are separators, which carry neither id nor caption.
        if (e.cell.Caption() == "-" || e.cell.Caption() == "/") continue;
        EXPECT_TRUE(e.cell.HasId()) << e.cell.Caption();
        EXPECT_FALSE(e.cell.Caption().empty());
        images.insert(e.cell.imageIndex);
    }
    // The set must match exactly, so a button with another image or a dropped image both fail.
    // Images 10 to 12 belong to the character editor's toolbar.
    EXPECT_EQ(images, (std::set<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14}));
    // The character editor tells its tools apart by image: pen, rectangle, shift and clear.
    std::set<std::int32_t> tools;
    for (const auto& e : ovl.Outline("GI_ToolBar_CEdit", false))
        if (e.cell.Caption() != "-" && e.cell.Caption() != "/") tools.insert(e.cell.imageIndex);
    EXPECT_EQ(tools, (std::set<std::int32_t>{0, 10, 11, 12}));
}

TEST(OverlayContent, ContextMenusOfEveryPageExistAndHoldListCommands) {
    ThrowingUi ui;
    InstalledOverlay ovl;
    // Popup names are looked up through the parent, so basic cells name most of them.
    std::set<std::string> menus;
    // Takes the text between each "PopupMenu=" and the next ')': p + 10 skips the ten characters
    // of "PopupMenu=", so "PopupMenu=Name)" yields "Name". The search restarts at p + 1 to find
    // the next one.
    auto collect = [&](const std::string& text) {
        for (size_t p = text.find("PopupMenu="); p != std::string::npos; p = text.find("PopupMenu=", p + 1))
            menus.insert(text.substr(p + 10, text.find(')', p) - p - 10));
    };
    // Uses Outline rather than TreeNodes, so the pages of every model and mode are searched.
    for (const auto& node : ovl.Outline("GI_Tree_Main", true)) {
        collect(ovl.Texts().GetText(*node.cell.parameter + "_BasicCell", 0));
        for (const std::string& line : ovl.Lines(*node.cell.parameter + "_Cells")) collect(line);
    }
    ASSERT_GE(menus.size(), 5u);
    for (const std::string& menu : menus) {
        SCOPED_TRACE(menu);
        try {
            // A context menu is read as an outline with depths, like the main menu.
            auto items = ovl.Outline(menu, true);
            ASSERT_FALSE(items.empty());
            for (const auto& e : items) {
                if (e.cell.Caption() == "-") continue;
                // Each non-separator item must be a popup-menu cell with an id in the context-menu
                // range.
                EXPECT_EQ(e.cell.category, static_cast<std::uint32_t>(CT_PopupMenu)) << e.cell.Caption();
                EXPECT_GE(e.cell.id, CL_PMenu_Edit);
                EXPECT_LE(e.cell.id, CL_PMenu_TxInh);
            }
        } catch (const FatalFault& f) { ADD_FAILURE() << f.what(); }
    }
}

TEST(OverlayContent, WarningCheckListNamesEveryCheckAndPagesOfTheTree) {
    ThrowingUi ui;
    InstalledOverlay ovl;
    std::set<std::string> pages;
    for (const auto& node : ovl.Outline("GI_Tree_Main", true)) pages.insert(*node.cell.parameter);
    std::set<std::int32_t> checks;
    // Each line of the warning check list is a cell spec whose parameter names the page the check
    // concerns.
    for (const std::string& line : ovl.Lines("GI_WarningCheckList")) {
        cmcCellObj cell;
        ParseCellSpec(cell, line, nullptr);
        checks.insert(cell.id);
        ASSERT_TRUE(cell.parameter.has_value()) << line;
        // The page must be one the tree offers, in any model or mode.
        EXPECT_TRUE(pages.count(*cell.parameter)) << line;
    }
    // Every check id in the range must be listed, and CL_Check_Conv_Band outside it as well.
    for (std::int32_t id = CL_Check_Person_Identity_Cps; id <= CL_Check_SetMode_Scrm; ++id)
        EXPECT_TRUE(checks.count(id)) << CellName(id);
    EXPECT_TRUE(checks.count(CL_Check_Conv_Band));
}

TEST(OverlayContent, SelectionListsBuildAndHoldDistinctValues) {
    ThrowingUi ui;
    InstalledOverlay ovl;
    for (const char* list : kSelectionLists) {
        std::string name = std::string("GI_Sheet_Sel_") + list;
        SCOPED_TRACE(name);
        try {
            // A list that fails to build skips the value checks, which would read the same faulty
            // definition.
            ovl.BuildSheet(name, true);
        } catch (const FatalFault& f) {
            ADD_FAILURE() << f.what();
            continue;
        }
        // At least two values per list, no value twice and a text for each.
        auto values = ReadSelectionList(ovl.Texts(), name);
        ASSERT_GE(values.size(), 2u);
        std::set<int> distinct;
        for (const auto& v : values) {
            EXPECT_TRUE(distinct.insert(v.value).second) << v.value;
            EXPECT_FALSE(v.text.empty()) << v.value;
        }
    }
    // Tones: value 52 is no tone, and the names list the tones in value order.
    auto tones = ReadSelectionList(ovl.Texts(), "GI_Sheet_Sel_Ctcss");
    std::vector<std::string> names;
    for (const std::string& line : ovl.Lines("GI_AppItem_Ctcss")) {
        // Splits each line on commas; with no comma left, npos - start takes the rest of the line,
        // so "67.0,69.3" gives "67.0" and "69.3".
        for (size_t start = 0;;) {
            size_t comma = line.find(',', start);
            names.push_back(line.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    // The text of each tone value must be the name at that index in the comma list; 52 has no
    // place in it.
    for (const auto& t : tones) {
        if (t.value == 52) continue;
        ASSERT_LT(t.value, static_cast<int>(names.size()));
        EXPECT_EQ(t.text, names[static_cast<size_t>(t.value)]);
    }
    EXPECT_EQ(SelectionText(ovl.Texts(), "GI_Sheet_Sel_Ctcss", 52), "Off");
    EXPECT_EQ(SelectionText(ovl.Texts(), "GI_Sheet_Sel_Ctcss", 0), "67.0");
    // Steps are signed Hz values; Space steps through the tones in ascending order.
    EXPECT_EQ(SelectionText(ovl.Texts(), "GI_Sheet_Sel_ChStep", 12500), "12500 Hz");
    // From 52, Off, the next step is value 0, and from 8 it is 9.
    EXPECT_EQ(SelectionStep(ovl.Texts(), "GI_Sheet_Sel_Ctcss", 52, true), 0);
    EXPECT_EQ(SelectionStep(ovl.Texts(), "GI_Sheet_Sel_Ctcss", 8, true), 9);
}

TEST(OverlayContent, CharacterTableOffersEveryCodeFrom16To255) {
    ThrowingUi ui;
    InstalledOverlay ovl;
    std::set<std::int32_t> codes;
    // The index of each Flex0 cell is a character code.
    for (const PlacedCell& c : ovl.BuildSheet("GI_Sheet_Sel_Text"))
        if (c.id == Flex0) codes.insert(c.index);
    // 240 distinct codes between 16 and 255 means every code from 16 to 255: 255 - 16 + 1 = 240.
    ASSERT_EQ(codes.size(), 240u);
    EXPECT_EQ(*codes.begin(), 16);
    EXPECT_EQ(*codes.rbegin(), 255);
    // The clone information sheet is built only to see that it raises no FatalFault.
    EXPECT_NO_THROW(ovl.BuildSheet("GI_Sheet_CloneInfo"));
}

}  // namespace
}  // namespace klr
