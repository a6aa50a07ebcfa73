// The tree, menus and toolbar built from small outlines, through the real widgets.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItem>

#include "gui/image_list.h"
#include "gui/menu.h"
#include "gui/tool_bar.h"
#include "gui/tree.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/overlay_fixture.h"

namespace klr {
namespace {

using test::FixtureHandler;

// Builds a tree, a menu bar and a toolbar from the one overlay below and checks what the real Qt
// widgets end up holding. Each test constructs its widget from the fixture's store with a section
// prefix ("T", "M" or "B"), calls Build, then inspects items, icons, states and signals. The
// fixture's handler records clicks and supplies the disabled, checked and hidden ids, so the menu
// and toolbar tests set its fields before asking for a refresh. The tree body mixes one- and
// two-space indents to test depth placement, and the toolbar body puts "-" and "/" between its
// buttons.
const char* const kOverlay =
    "#GI_Sys_TreeChangeDelay\n40\n"
    "#T_BasicCell\n{(ImageIndex=2)}\n"
    "#T_Body\n"
    "+{(%CallSheet:S_Root)(ImageIndex=0)}Radio\n"
    "  +{(%CallSheet:S_A)}A\n"
    " +{(%CallSheet)(ImageIndex=1)}Folder\n"
    "  +{(%CallSheet:S_Child)}Child\n"
    " +{(%CallSheet:S_Maker)(Flag0=1)}Maker\n"
    "  +{(%CallSheet:S_MakerChild)}Maker child\n"
    "#M_BasicCell\n\n"
    "#M_Body\n"
    "+&File\n"
    " +{(%CL_Menu_File_New:Ctrl+N)}&New\n"
    " +-\n"
    " +{(%CL_Menu_File_Open)}&Open\n"
    "+{(%CL_Menu_File_Save)}&Save\n"
    "#B_BasicCell\n\n"
    "#B_Body\n"
    "{(%CL_Menu_File_New)(ImageIndex=0)}New file\n"
    "-\n"
    "{(%CL_Menu_File_Open)(ImageIndex=1)}Open\n"
    "/\n"
    "{(%CL_Menu_File_Save)(ImageIndex=2)}Save\n"
    "#End_Of_Ovl\n";

// Each test gets a fresh overlay store and a handler bound to it; test::App() runs in the body,
// after both members are already built.
class OutlineWidgets : public ::testing::Test {
protected:
    OutlineWidgets() : ovl_(kOverlay), handler_(ovl_.Store()) { test::App(); }
    test::OverlayFixture ovl_;
    FixtureHandler handler_;
};

// Column 0 holds the node's caption.
std::string Caption(QTreeWidgetItem* item) { return item->text(0).toStdString(); }

TEST_F(OutlineWidgets, TreeDepthsPlaceTheNodes) {
    cuiTree tree(nullptr, ovl_.Store(), "T", &cuiImageList::Tree());
    tree.Build();
    // The tree body has exactly one depth-0 line, "Radio", so it is the only top-level item.
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_TRUE(root->isExpanded());
    // Depth 2 after depth 0 is cut to 1; the depth-1 line after it is its sibling.
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(Caption(root->child(0)), "A");
    EXPECT_EQ(Caption(root->child(1)), "Folder");
    EXPECT_EQ(Caption(root->child(2)), "Maker");
    // "A" was written two levels deep, yet it lands as a childless direct child of the root.
    EXPECT_EQ(root->child(0)->childCount(), 0);
    ASSERT_EQ(root->child(1)->childCount(), 1);
    EXPECT_EQ(Caption(root->child(1)->child(0)), "Child");
    EXPECT_EQ(tree.CellOf(root)->imageIndex, 0);
    // The "A" line sets no ImageIndex of its own, so it takes 2 from #T_BasicCell.
    EXPECT_EQ(tree.CellOf(root->child(0))->imageIndex, 2);  // from the basic cell

    // Only "Maker" carries Flag0=1, so removing flag 0 drops it and its "Maker child" and leaves
    // "A" and "Folder".
    tree.RemoveFlagged(0);
    // The top item is fetched again rather than reused across the removal.
    root = tree.topLevelItem(0);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(Caption(root->child(1)), "Folder");
}

TEST_F(OutlineWidgets, ACollapsedFolderShowsItsChildsWarning) {
    cuiTree tree(nullptr, ovl_.Store(), "T", &cuiImageList::Tree());
    tree.Build();
    QTreeWidgetItem* root = tree.topLevelItem(0);
    QTreeWidgetItem* folder = root->child(1);
    QTreeWidgetItem* child = folder->child(0);
    // The folder's icon before any warning, to compare against once a mark is added and later
    // removed.
    const QImage plainIcon = folder->icon(0).pixmap(16).toImage();
    // Only the S_Child cell is warned; which ancestors also show a mark depends on which of them
    // are collapsed.
    tree.MarkWarnings({"S_Child"});
    EXPECT_TRUE(tree.HasWarningMark(folder));
    EXPECT_TRUE(tree.HasWarningMark(child));
    EXPECT_FALSE(tree.HasWarningMark(root));  // expanded: the folder shows it
    EXPECT_NE(folder->icon(0).pixmap(16).toImage(), plainIcon);
    // Expanding the folder leaves the mark on the child alone and gives the folder back its plain
    // icon.
    folder->setExpanded(true);
    EXPECT_FALSE(tree.HasWarningMark(folder));
    EXPECT_TRUE(tree.HasWarningMark(child));
    EXPECT_EQ(folder->icon(0).pixmap(16).toImage(), plainIcon);
    // With the root collapsed, the root is now the nearest visible ancestor of the child, so it
    // carries the mark.
    root->setExpanded(false);
    EXPECT_TRUE(tree.HasWarningMark(root));
    // An empty list clears every mark, including the one on the collapsed root.
    tree.MarkWarnings({});
    EXPECT_FALSE(tree.HasWarningMark(root));
    EXPECT_FALSE(tree.HasWarningMark(child));
}

TEST_F(OutlineWidgets, TreeReportsASelectionAfterTheChangeDelay) {
    cuiTree tree(nullptr, ovl_.Store(), "T", &cuiImageList::Tree());
    tree.Build();
    // The 40 comes from the overlay's #GI_Sys_TreeChangeDelay section.
    EXPECT_EQ(tree.ChangeDelay(), 40);
    QSignalSpy settled(&tree, &cuiTree::selectionSettled);
    EXPECT_EQ(tree.SelectedCell(), nullptr);
    // Two selection changes in quick succession, both inside one delay window.
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    tree.setCurrentItem(tree.topLevelItem(0)->child(1)->child(0));
    EXPECT_EQ(settled.count(), 0);
    ASSERT_TRUE(settled.wait(2000));
    // Waits twice the delay to make sure no second report follows the first.
    QTest::qWait(80);
    EXPECT_EQ(settled.count(), 1);  // two quick changes, one report
    ASSERT_TRUE(tree.SelectedCell());
    // The report names the last item chosen, "Child", whose CallSheet parameter is S_Child.
    EXPECT_EQ(tree.SelectedCell()->parameter, "S_Child");
}

TEST_F(OutlineWidgets, MenuBarItemsShortcutsAndStates) {
    QMenuBar bar;
    cuiMenu menu(&bar, &bar, ovl_.Store(), "M", &handler_);
    menu.Build();
    const QList<QAction*> top = bar.actions();
    // Two top entries: the File submenu and "Save", which sits directly on the bar because it has
    // no indent.
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->text(), "&File");
    QMenu* file = top[0]->menu();
    ASSERT_TRUE(file);
    const QList<QAction*> items = file->actions();
    ASSERT_EQ(items.size(), 3);
    // The ":Ctrl+N" after the id becomes the item's shortcut.
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(menu.FindItem(items[2])->id, CL_Menu_File_Open);
    EXPECT_EQ(menu.FindItem(top[1])->id, CL_Menu_File_Save);
    EXPECT_TRUE(items[2]->isEnabled());

    // The sub-menu's states are asked for just before it shows.
    handler_.disabled = {CL_Menu_File_Open};
    handler_.checked = {CL_Menu_File_New};
    // Emitting aboutToShow by hand stands in for the user opening the menu.
    emit file->aboutToShow();
    EXPECT_FALSE(items[2]->isEnabled());
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_EQ(handler_.stateOwners.back(), nullptr);

    // A click sends Enter to the item's cell, then every state is asked again.
    handler_.menuClicks.clear();
    // Clearing the disabled set before the click lets the test see the re-query enable "Open"
    // again.
    handler_.disabled.clear();
    items[0]->trigger();
    EXPECT_EQ(handler_.menuClicks, std::vector<int>{CL_Menu_File_New});
    EXPECT_TRUE(items[2]->isEnabled());
    handler_.hidden = {CL_Menu_File_Save};
    // Hidden ids are applied to top-level items too, so "Save" disappears from the bar.
    menu.RefreshStates();
    EXPECT_FALSE(top[1]->isVisible());
}

TEST_F(OutlineWidgets, ToolBarSlashStartsASecondRow) {
    cuiToolBar bar(nullptr, ovl_.Store(), "B", &cuiImageList::ToolBar());
    bar.Build(&handler_);
    bar.show();
    // Five entries: three buttons, plus the "-" at index 1 and the "/" at index 3, which have no
    // button.
    ASSERT_EQ(bar.Count(), 5);
    ASSERT_EQ(bar.RowCount(), 2);
    // "Open" at index 2 stays on the first row; "Save", after the "/", starts the second.
    EXPECT_EQ(bar.RowOf(2), 0);
    EXPECT_EQ(bar.RowOf(4), 1);
    EXPECT_EQ(bar.Button(1), nullptr);
    EXPECT_EQ(bar.Button(3), nullptr);
    QToolButton* first = bar.Button(0);
    QToolButton* open = bar.Button(2);
    QToolButton* save = bar.Button(4);
    ASSERT_TRUE(first && open && save);
    EXPECT_EQ(first->toolTip(), "New file");
    EXPECT_FALSE(first->autoRaise());
    EXPECT_EQ(open->y(), first->y());
    // The "-" between "New file" and "Open" leaves a gap of at least 8 pixels.
    EXPECT_GE(open->x(), first->x() + first->width() + 8);  // the "-" separator
    EXPECT_GE(save->y(), first->y() + first->height());
    // The second row starts at the same left edge as the first.
    EXPECT_EQ(save->x(), first->x());

    handler_.checked = {CL_Menu_File_Save};
    bar.RefreshStates();
    EXPECT_TRUE(save->isChecked());
    EXPECT_FALSE(first->isChecked());
    // A click reports the id to the handler, but the checked state still follows only the
    // handler's checked set.
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(handler_.menuClicks, std::vector<int>{CL_Menu_File_New});
    EXPECT_FALSE(first->isChecked());  // pressed only when the handler says so
}

}  // namespace
}  // namespace klr
