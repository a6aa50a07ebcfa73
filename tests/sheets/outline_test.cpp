// Tree, menu and toolbar outlines: depths, flag filters, warning marks and menu states.
#include "sheets/outline.h"

#include <gtest/gtest.h>

#include "tests/support/overlay_fixture.h"

namespace klr {
namespace {

// Prefixes each caption with one dot per depth level, so a whole outline compares as a single
// vector of strings.
std::vector<std::string> Captions(const cmcOutline& o) {
    std::vector<std::string> out;
    for (const auto& e : o.Entries())
        out.push_back(std::string(static_cast<size_t>(e.depth), '.') + e.cell->Caption());
    return out;
}

// "  +Deep" has two leading spaces under a depth-0 line, yet it is expected at depth 1. "no plus"
// yields an empty caption at the top level.
TEST(Outline, DepthsAreCutToOneDeeperThanTheLineBefore) {
    test::OverlayFixture ovl(
        "#T_BasicCell\n{(ImageIndex=2)}\n#T_Body\n+Root\n  +Deep\n +Sib\n  +Leaf\n+Top\nno "
        "plus\n#End_Of_Ovl\n");
    cmcOutline t(ovl.Store(), "T", OutlineKind::Tree);
    EXPECT_EQ(Captions(t), (std::vector<std::string>{"Root", ".Deep", ".Sib", "..Leaf", "Top", ""}));
    std::vector<int> parents;
    for (const auto& e : t.Entries()) parents.push_back(e.parent);
    // Parents are indices into Entries(). Leaf's parent is 2 (Sib), and a parent of -1 marks a
    // top-level entry.
    EXPECT_EQ(parents, (std::vector<int>{-1, 0, 0, 2, -1, -1}));
    // The image index comes from the T_BasicCell definition, because the entry sets none of its
    // own.
    EXPECT_EQ(t.Cell(0).imageIndex, 2);
    EXPECT_EQ(t.Children(-1), (std::vector<int>{0, 4, 5}));

    // The basic cell line is empty. The indented "/" still comes back without a dot, so it sits at
    // depth 0 like the other toolbar items.
    test::OverlayFixture bar("#B_BasicCell\n\n#B_Body\nNew\n-\n  /\n#End_Of_Ovl\n");
    cmcOutline b(bar.Store(), "B", OutlineKind::ToolBar);
    EXPECT_EQ(Captions(b), (std::vector<std::string>{"New", "-", "/"}));
}

TEST(Outline, TreeFiltersByModelAndMakerMode) {
    const std::string tree =
        "#T_BasicCell\n\n#T_Body\n"
        "+Rig\n"
        " +{(Flag0=1)}Maker\n"
        "  +UnderMaker\n"
        " +{(Flag1=1)}CpsOnly\n"
        " +{(Flag2=1)}MptOnly\n"
        " +Both\n"
        "#End_Of_Ovl\n";
    // Flag0 marks the maker entry, Flag1 and Flag2 mark the two model-only entries, and an entry
    // that is filtered out takes its children with it, as UnderMaker shows.
    struct Case {
        bool maker;
        bool cps;
        std::vector<std::string> captions;
    } cases[] = {
        {false, false, {"Rig", ".MptOnly", ".Both"}},
        {false, true, {"Rig", ".CpsOnly", ".Both"}},
        {true, false, {"Rig", ".Maker", "..UnderMaker", ".MptOnly", ".Both"}},
        {true, true, {"Rig", ".Maker", "..UnderMaker", ".CpsOnly", ".Both"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maker) + std::to_string(c.cps));
        test::OverlayFixture ovl(tree);
        cmcOutline t(ovl.Store(), "T", OutlineKind::Tree);
        t.FilterTree(c.maker, c.cps);
        EXPECT_EQ(Captions(t), c.captions);
        // UnderMaker is a child of Maker, not of Rig, so it is subtracted when shown. For maker
        // true that is 5 - 1 - 1 = 3 children of Rig.
        EXPECT_EQ(t.Children(0).size(), c.captions.size() - 1 - (c.maker ? 1 : 0));
    }
}

// The second argument gives one flag per entry (Top, Folder, Page, Empty). In these cases a false
// flag makes that entry carry the mark for a warned page below it. In the third case Top has a
// false flag and carries the mark, and Folder, with a true flag, does not.
TEST(Outline, WarningMarksFollowCollapsedFolders) {
    test::OverlayFixture ovl(
        "#T_BasicCell\n\n#T_Body\n"
        "+{(%CallSheet:Top)}Top\n"
        " +Folder\n"
        "  +{(%CallSheet:Page)}Page\n"
        "  +{(%CallSheet)}Empty\n"
        "#End_Of_Ovl\n");
    cmcOutline t(ovl.Store(), "T", OutlineKind::Tree);
    const std::set<std::string> warned{"Page"};
    // A page under a collapsed folder keeps its own mark; the folder shows it too.
    EXPECT_EQ(t.WarningMarks(warned, {true, false, false, false}),
              (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(t.WarningMarks(warned, {true, true, false, false}),
              (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(t.WarningMarks(warned, {false, true, false, false}),
              (std::vector<bool>{true, false, true, false}));
    // "%CallSheet" with no ":" still sets the id but leaves the parameter empty.
    EXPECT_EQ(t.Cell(3).id, CallSheet);
    EXPECT_FALSE(t.Cell(3).parameter.has_value());
}

// Records the key of every call and fills in the states the menu expects: a disabled Recent item
// with a replaced caption, and a checked COM item at index 2.
class MenuHandler : public CellHandler {
public:
    std::vector<int> keys;
    HandleResult Handle(cmcCellCapsule& r, bool interactive) override {
        EXPECT_FALSE(interactive);
        keys.push_back(r.key);
        if (r.cell->id == CL_Menu_File_Recent) {
            r.cell->state |= kStateDisabled | kStateCaptionFromText;
            r.cell->caption = "1 file.hcf";
        }
        if (r.cell->id == CL_Menu_Port_Com && r.cell->index == 2) r.cell->state |= kStateChecked;
        return HandleResult::None;
    }
};

TEST(Outline, MenuStatesComeFromTheHandler) {
    test::OverlayFixture ovl(
        "#M_BasicCell\n\n#M_Body\n"
        "+File\n"
        " +{(%CL_Menu_File_Recent[0])(Flag1=1)(Flag0=1)}Recent\n"
        " +{(%CL_Menu_Port_Com[2])}COM2\n"
        "#End_Of_Ovl\n");
    cmcOutline m(ovl.Store(), "M", OutlineKind::Menu);
    MenuHandler handler;
    // Recent's definition sets Flag1 and Flag0. The result is nonetheless not hidden, and its
    // caption comes from the handler.
    MenuItemState recent = QueryMenuState(handler, m.Cell(1));
    EXPECT_FALSE(recent.checked);
    EXPECT_FALSE(recent.hidden);  // definition flags are cleared before the query
    EXPECT_TRUE(recent.disabled);
    EXPECT_EQ(recent.caption, "1 file.hcf");
    MenuItemState com = QueryMenuState(handler, m.Cell(2));
    EXPECT_TRUE(com.checked);
    EXPECT_FALSE(com.caption.has_value());
    SendMenuClick(handler, m.Cell(2));
    // Each state query sends key 0 and the click sends RK_Enter, all non-interactive.
    EXPECT_EQ(handler.keys, (std::vector<int>{0, 0, RK_Enter}));
}

}  // namespace
}  // namespace klr
