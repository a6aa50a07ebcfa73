// The sheet view through real widgets: keys, mouse, the editor, selection lists and the
// context menu, with a fixture sheet and a tiny handler.
#include "gui/sheet_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolTip>
#include <cstdlib>
#include <memory>

#include "gui/flector.h"
#include "gui/image_list.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/overlay_fixture.h"

namespace klr {
namespace {

using test::FixtureHandler;

// Row 0 is a fixed header; row 3 holds nothing selectable; the tone column has holes.
const char* const kOverlay =
    "#S_Style\n(FixedRows=1)(TitleString=Channels)\n"
    "#S_BasicCell\n{WH}\n"
    "#S_Cells\n"
    "Ch|Receive|.|Width|Tone\n"
    "{(@ch0++)}\\(@ch0)|{S(%CT_Conv.CL_PersConv_FreqRx[@ch0])(PopupMenu=GI_PMenu_T)}000.00000|{T}..|"
    "{S(%CT_Conv.CL_PersConv_Nar[@ch0])}Narrow__|{S>(%CT_Conv.CL_PersConv_ToneRx[@ch0])}D023N\n"
    "{(@ch0++)}\\(@ch0)|{S(%CT_Conv.CL_PersConv_FreqRx[@ch0])(PopupMenu=GI_PMenu_T)}000.00000|{T}..|"
    "{S(%CT_Conv.CL_PersConv_Nar[@ch0])}Narrow__|x\n"
    "-|-|-|-|-\n"
    "{(@ch0++)}\\(@ch0)|{S(%CT_Conv.CL_PersConv_FreqRx[@ch0])(PopupMenu=GI_PMenu_T)}000.00000|{T}..|x|"
    "{S>(%CT_Conv.CL_PersConv_ToneRx[@ch0])}D023N\n"
    "#GI_Sheet_Sel_T_Style\n\n"
    "#GI_Sheet_Sel_T_BasicCell\n{WH}\n"
    "#GI_Sheet_Sel_T_Cells\n"
    "{S(%Flex0[0]:Wide)}Wide\n"
    "{S(%Flex0[1]:Narrow)}Narrow\n"
    "{S(%Flex0[2])}Auto\n"
    "#GI_PMenu_T_BasicCell\n{(%CT_PopupMenu.)}\n"
    "#GI_PMenu_T_Body\n"
    "+{(%CL_PMenu_Edit)}Edit\n"
    "+{(%CL_PMenu_Copy)}Copy\n"
    "+{(%CL_PMenu_Paste)}Paste\n"
    "+-\n"
    "+{(%CL_PMenu_TxInh)}Tx inhibit\n"
    "#End_Of_Ovl\n";

// Column indexes in the rows of kOverlay: 1 is the frequency cell, 2 is its "{T}" tail, 3 is the
// width choice and 4 is the right-aligned tone. Column 0 is the unselectable channel number.
constexpr int kFreq = 1;
constexpr int kTail = 2;
constexpr int kWidth = 3;
constexpr int kTone = 4;

// Each test gets a fresh view of sheet "S" over the fixture overlay. The FixtureHandler supplies
// cell text, choices and menu states, and records every input the view sends.
class SheetViewTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so ovl_ exists before handler_ is built from
    // its store.
    SheetViewTest() : ovl_(kOverlay), handler_(ovl_.Store()) {
        test::App();
        view_ =
            std::make_unique<cuiSheetView>(nullptr, nullptr, 0, 0, ovl_.Store(), "S", &cuiImageList::Tree());
        view_->Sheet().SetHandler(&handler_);
        view_->Show();
        // Giving the window 40 pixels beyond its required size lets every row and column fit, so
        // clicks at cell centres land inside the viewport.
        view_->resize(view_->RequiredSize() + QSize(40, 40));
        view_->show();
        view_->activateWindow();
        view_->Grid().setFocus();
    }

    cuiGrid& Grid() { return view_->Grid(); }
    // The pair is (column, row), in the same order as the kFreq… constants and the expected values
    // in the tests.
    std::pair<int, int> Current() { return {Grid().CurrentCol(), Grid().CurrentRow()}; }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The int is cast to Qt::Key to select the key-code overload of keyClick.
        QTest::keyClick(&Grid(), Qt::Key(key), mods);
    }
    QPoint Centre(int col, int row) { return Grid().CellRect(col, row).center(); }
    // Closed selection lists are removed with deleteLater. Flushing the deferred deletes here is
    // what turns a QPointer to a closed list into null.
    void DropDeleted() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    test::OverlayFixture ovl_;
    FixtureHandler handler_;
    std::unique_ptr<cuiSheetView> view_;
};

// Row 3 is all "-" and row 4's width cell is plain "x", so the walk must skip over them. For
// example, Down from (3,2) finds nothing selectable below in column 3, so it lands on the nearest
// selectable column of row 4, which is the tone at (4,4).
TEST_F(SheetViewTest, ArrowKeysMoveOverHoles) {
    EXPECT_EQ(Current(), std::make_pair(kFreq, 1));  // the initial selection
    struct Step {
        int key;
        std::pair<int, int> to;
    } steps[] = {
        {Qt::Key_Down, {kFreq, 2}},  {Qt::Key_Down, {kFreq, 4}},    // row 3 holds nothing selectable
        {Qt::Key_Up, {kFreq, 2}},    {Qt::Key_Right, {kWidth, 2}},  // over the tail
        {Qt::Key_Down, {kTone, 4}},   // nothing below in the column: the nearest column of row 4
        {Qt::Key_Up, {kTone, 1}},     // straight up across the holes
        {Qt::Key_Right, {kTone, 1}},  // nothing to the right: stays
        {Qt::Key_Left, {kWidth, 1}}, {Qt::Key_Home, {kWidth, 1}},  // consumed, no move
    };
    // The steps are applied in order, each starting from where the previous one left the
    // selection. SCOPED_TRACE names the failing key.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        Key(s.key);
        EXPECT_EQ(Current(), s.to);
    }
    // Moving the selection must never send input to the handler.
    EXPECT_TRUE(handler_.inputs.empty());
}

// A typed character opens the editor holding just that character, with the cursor after it. Typing
// "45.5" after the "1" therefore commits "145.5".
TEST_F(SheetViewTest, TypingOpensTheEditorAndEnterCommits) {
    Key(Qt::Key_1);
    ASSERT_TRUE(Grid().EditorOpen());
    QLineEdit* editor = Grid().Editor();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "1");
    EXPECT_EQ(editor->cursorPosition(), 1);
    QTest::keyClicks(editor, "45.5");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(Grid().EditorOpen());
    EXPECT_FALSE(editor->isVisible());
    // handler_.text is keyed by command and index. The cell in row 1 has index 1, and the cell in
    // row 2 has index 2.
    EXPECT_EQ((handler_.text[{CL_PersConv_FreqRx, 1}]), "145.5");
    ASSERT_FALSE(handler_.inputs.empty());
    EXPECT_EQ(handler_.inputs.back().mode, InputMode::Text);
    EXPECT_EQ(Current(), std::make_pair(kFreq, 1));

    // Down in the editor commits, then moves.
    Key(Qt::Key_Return);
    ASSERT_TRUE(Grid().EditorOpen());
    // When Return opens the editor, the whole value is selected, so typing "7" replaces it rather
    // than appending.
    EXPECT_EQ(editor->selectedText(), "145.5");
    QTest::keyClicks(editor, "7");
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ((handler_.text[{CL_PersConv_FreqRx, 1}]), "7");
    EXPECT_EQ(Current(), std::make_pair(kFreq, 2));
}

// Escape discards "99", keeps "150.0" and sends no input. A click on another cell then commits
// "160" before the selection moves to the clicked cell.
TEST_F(SheetViewTest, EscapeLeavesTheValueAndClickingElsewhereCommits) {
    handler_.text[{CL_PersConv_FreqRx, 1}] = "150.0";
    Key(Qt::Key_Return);
    QLineEdit* editor = Grid().Editor();
    QTest::keyClicks(editor, "99");
    const size_t before = handler_.inputs.size();
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(Grid().EditorOpen());
    EXPECT_EQ((handler_.text[{CL_PersConv_FreqRx, 1}]), "150.0");
    EXPECT_EQ(handler_.inputs.size(), before);

    Key(Qt::Key_Return);
    QTest::keyClicks(editor, "160");
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Centre(kFreq, 2));
    EXPECT_FALSE(Grid().EditorOpen());
    EXPECT_EQ((handler_.text[{CL_PersConv_FreqRx, 1}]), "160");
    EXPECT_EQ(Current(), std::make_pair(kFreq, 2));
}

// 70 characters are typed but only 64 stay in the editor. A longer value coming from the handler
// is also cut to 64 when the editor opens.
TEST_F(SheetViewTest, TheEditorRefusesThe65thCharacter) {
    Key(Qt::Key_Return);
    QLineEdit* editor = Grid().Editor();
    QTest::keyClicks(editor, QString(70, QChar('7')));
    EXPECT_EQ(editor->text().size(), 64);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ((handler_.text[{CL_PersConv_FreqRx, 1}]), std::string(64, '7'));
    // A handler's text longer than that is cut as well.
    handler_.text[{CL_PersConv_FreqRx, 1}] = std::string(80, 'x');
    Key(Qt::Key_Return);
    EXPECT_EQ(editor->text().size(), 64);
}

// Types text as a keyboard does: Shift goes down and up around every shifted character, so the
// editor sees the lone modifier presses a person's typing produces.
void TypeWithShift(QWidget* target, const QString& text) {
    // Characters in this list are typed with Shift pressed around them, and everything else is
    // sent plain. Each character is passed to the char overload of keyClick through toLatin1.
    const QString shifted = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ*#!\"$%&()_+:@~<>?");
    for (QChar c : text) {
        if (!shifted.contains(c)) {
            QTest::keyClick(target, c.toLatin1());
            continue;
        }
        QTest::keyPress(target, Qt::Key_Shift);
        QTest::keyClick(target, c.toLatin1(), Qt::ShiftModifier);
        QTest::keyRelease(target, Qt::Key_Shift, Qt::ShiftModifier);
    }
}

// The texts mix capitals, digits, spaces and shifted symbols. The third one ends on a shifted
// character, so a lone Shift release is the last event before Return. None of these lone presses
// may close or commit the editor.
TEST_F(SheetViewTest, ShiftAndShiftedCharactersTypedIntoTheEditorAreKept) {
    const char* const texts[] = {"Fleet AB 1234", "12*34#5", "12*3#"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Key(Qt::Key_Return);
        ASSERT_TRUE(Grid().EditorOpen());
        QLineEdit* editor = Grid().Editor();
        editor->clear();
        TypeWithShift(editor, QString::fromLatin1(text));
        EXPECT_TRUE(Grid().EditorOpen());
        EXPECT_EQ(editor->text(), QString::fromLatin1(text));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(Grid().EditorOpen());
        EXPECT_EQ((handler_.text[{CL_PersConv_FreqRx, 1}]), text);
    }
    // A lone Shift on the grid opens nothing and moves nothing either.
    const size_t before = handler_.inputs.size();
    // Sent to the grid with no editor open, a lone Shift must not be taken as a typed character.
    Key(Qt::Key_Shift);
    EXPECT_FALSE(Grid().EditorOpen());
    EXPECT_EQ(handler_.inputs.size(), before);
    EXPECT_EQ(Current(), std::make_pair(kFreq, 1));
}

// F2 opens the editor with the existing value selected, the same as Return.
TEST_F(SheetViewTest, F2StartsEditingAsEnterDoes) {
    handler_.text[{CL_PersConv_FreqRx, 1}] = "150.0";
    Key(Qt::Key_F2);
    ASSERT_TRUE(Grid().EditorOpen());
    EXPECT_EQ(Grid().Editor()->selectedText(), "150.0");
}

// Right from (1,1) skips the tail and lands on the width choice. Return makes the handler open a
// selection list, which the test reaches through handler_.lastList.
TEST_F(SheetViewTest, EnterOnAChoiceCellOpensTheListAndAPickStoresTheValue) {
    Key(Qt::Key_Right);
    ASSERT_EQ(Current(), std::make_pair(kWidth, 1));
    Key(Qt::Key_Return);
    QPointer<cuiFlector> list = handler_.lastList;
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    // Below the cell, 8 pixels in from its left edge.
    QRect cell = Grid().CellRect(kWidth, 1);
    cell.moveTopLeft(Grid().viewport()->mapToGlobal(cell.topLeft()));
    EXPECT_EQ(list->geometry().top(), cell.top() + cell.height());
    EXPECT_EQ(list->geometry().left(), cell.left() + 8);
    EXPECT_FALSE(list->View().Grid().HasScrollBars());
    cuiGrid& listGrid = list->View().Grid();
    // choice[1] starts at 0, so row 0 (Wide) is marked. Down then Return picks row 1, stores 1,
    // and closes the list.
    EXPECT_EQ(listGrid.CurrentRow(), 0);  // value 0 marked
    QTest::keyClick(&listGrid, Qt::Key_Down);
    QTest::keyClick(&listGrid, Qt::Key_Return);
    EXPECT_EQ(handler_.choice[1], 1);
    EXPECT_FALSE(list && list->isVisible());
    DropDeleted();
    EXPECT_FALSE(list);

    // A left release on a value picks it too; Escape closes without a pick.
    Key(Qt::Key_Return);
    list = handler_.lastList;
    ASSERT_TRUE(list);
    cuiGrid& g = list->View().Grid();
    // The pointer is moved over row 2 before the click, so the left release lands on that row and
    // picks value 2.
    QTest::mouseMove(g.viewport(), g.CellRect(0, 2).center());
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(0, 2).center());
    EXPECT_EQ(handler_.choice[1], 2);
    DropDeleted();
    EXPECT_FALSE(list);

    // Escape closes the list after a Down, and the stored choice stays at 2.
    Key(Qt::Key_Return);
    list = handler_.lastList;
    ASSERT_TRUE(list);
    QTest::keyClick(&list->View().Grid(), Qt::Key_Down);
    QTest::keyClick(&list->View().Grid(), Qt::Key_Escape);
    DropDeleted();
    EXPECT_FALSE(list);
    EXPECT_EQ(handler_.choice[1], 2);
}

// The list has three rows and no scroll bars, so from the last row (2) Down wraps to 0 and Up
// wraps back to 2.
TEST_F(SheetViewTest, DownWrapsInAListWithoutScrollBars) {
    handler_.choice[1] = 2;
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    QPointer<cuiFlector> list = handler_.lastList;
    ASSERT_TRUE(list);
    cuiGrid& g = list->View().Grid();
    EXPECT_EQ(g.CurrentRow(), 2);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.CurrentRow(), 0);
    QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_EQ(g.CurrentRow(), 2);
    // The list is closed and deleted here so it does not stay open into the next test.
    list->Cancel();
    DropDeleted();
}

// The list must be the active Qt popup, so a click outside its rectangle goes to it and closes it.
// The point (-20, -20) is relative to the list, which puts it outside. No input is sent and
// choice[1] keeps 0.
TEST_F(SheetViewTest, AClickOutsideTheListClosesItWithoutAPick) {
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    QPointer<cuiFlector> list = handler_.lastList;
    ASSERT_TRUE(list);
    ASSERT_EQ(QApplication::activePopupWidget(), list.data());
    QTest::keyClick(&list->View().Grid(), Qt::Key_Down);
    const size_t before = handler_.inputs.size();
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(-20, -20));
    DropDeleted();
    EXPECT_FALSE(list);
    EXPECT_EQ(handler_.inputs.size(), before);
    EXPECT_EQ(handler_.choice[1], 0);
}

// Left clicks on the tail (2,2) and on the channel number (0,4) leave the selection at (1,1). A
// right press on the tail selects its owner, (1,2), on the press itself.
TEST_F(SheetViewTest, MouseButtonsAndTheTailRule) {
    QWidget* vp = Grid().viewport();
    // Left on a tail or any unselectable cell leaves the selection.
    QTest::mouseClick(vp, Qt::LeftButton, {}, Centre(kTail, 2));
    EXPECT_EQ(Current(), std::make_pair(kFreq, 1));
    QTest::mouseClick(vp, Qt::LeftButton, {}, Centre(0, 4));
    EXPECT_EQ(Current(), std::make_pair(kFreq, 1));
    // Right on a tail selects its owner.
    QTest::mousePress(vp, Qt::RightButton, {}, Centre(kTail, 2));
    EXPECT_EQ(Current(), std::make_pair(kFreq, 2));
    QTest::mouseRelease(vp, Qt::RightButton, {}, Centre(kTail, 2));
    // A double-click on the tail of the current cell reaches that cell.
    QTest::mouseDClick(vp, Qt::LeftButton, {}, Centre(kTail, 2));
    ASSERT_FALSE(handler_.inputs.empty());
    EXPECT_EQ(handler_.inputs.back().key, RK_DblClick);
    EXPECT_EQ(handler_.inputs.back().index, 2);
}

// Ctrl+Up and Ctrl+Down send carry inputs and leave the selection where it is. Ctrl+Shift+Up moves
// up and sends nothing, which is why the count stays 2. Ctrl+C and Ctrl+V then add inputs 2 and 3.
TEST_F(SheetViewTest, CtrlUpSendsACarryAndCtrlShiftUpMoves) {
    Key(Qt::Key_Down);
    ASSERT_EQ(Current(), std::make_pair(kFreq, 2));
    Key(Qt::Key_Up, Qt::ControlModifier);
    ASSERT_EQ(handler_.inputs.size(), 1u);
    EXPECT_EQ(handler_.inputs[0].key, RK_CarryUp);
    EXPECT_EQ(handler_.inputs[0].index, 2);
    EXPECT_EQ(Current(), std::make_pair(kFreq, 2));
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(handler_.inputs.back().key, RK_CarryDown);
    Key(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(handler_.inputs.size(), 2u);
    EXPECT_EQ(Current(), std::make_pair(kFreq, 1));
    // Ctrl+C and Ctrl+V are copy and paste, and type nothing.
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(handler_.inputs.size(), 4u);
    EXPECT_EQ(handler_.inputs[2].key, RK_Copy);
    EXPECT_EQ(handler_.inputs[3].key, RK_Paste);
    EXPECT_FALSE(Grid().EditorOpen());
}

// The handler's checked, disabled and hidden sets drive the menu item states. The menu is built
// from GI_PMenu_T: four commands plus a separator make five actions.
TEST_F(SheetViewTest, ContextMenuStatesAndCommands) {
    handler_.checked = {CL_PMenu_Copy};
    handler_.disabled = {CL_PMenu_Paste};
    handler_.hidden = {CL_PMenu_TxInh};
    QWidget* vp = Grid().viewport();
    // The right click on the tail of row 2 selects (1,2) and opens that cell's menu.
    QTest::mousePress(vp, Qt::RightButton, {}, Centre(kTail, 2));
    QTest::mouseRelease(vp, Qt::RightButton, {}, Centre(kTail, 2));
    QMenu* menu = view_->ContextMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0]->text(), "Edit");
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[2]->isEnabled());
    EXPECT_TRUE(items[3]->isSeparator());
    EXPECT_FALSE(items[4]->isVisible());
    // Every query names the current cell as its owner.
    ASSERT_FALSE(handler_.stateOwners.empty());
    // stateOwners records the cell capsule passed to each state query, so every entry must point
    // at cell (1,2).
    for (const cmcCellCapsule* owner : handler_.stateOwners) {
        ASSERT_TRUE(owner);
        EXPECT_EQ(owner->cell, &view_->Sheet().Cell(kFreq, 2));
    }
    // Triggering an item sends its command with key 0 and the current cell's index, 2.
    items[1]->trigger();
    ASSERT_FALSE(handler_.inputs.empty());
    EXPECT_EQ(handler_.inputs.back().command, CL_PMenu_Copy);
    EXPECT_EQ(handler_.inputs.back().key, 0);
    EXPECT_EQ(handler_.inputs.back().index, 2);
    menu->close();
    // A cell without a popup-menu name opens none.
    Key(Qt::Key_Right);
    view_->OpenContextMenu(QPoint(10, 10));
    EXPECT_TRUE(view_->ContextMenu()->actions().isEmpty());
}

// Only Shift+F10 (exactly those modifiers) and the Menu key open the menu. Plain F10 and
// Ctrl+Shift+F10 must not.
TEST_F(SheetViewTest, ShiftF10AndTheMenuKeyOpenTheCurrentCellsContextMenu) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        bool opens;
    } cases[] = {
        {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier, true},
        {"Menu", Qt::Key_Menu, Qt::NoModifier, true},
        {"F10", Qt::Key_F10, Qt::NoModifier, false},
        {"Ctrl+Shift+F10", Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    Key(Qt::Key_Down);
    ASSERT_EQ(Current(), std::make_pair(kFreq, 2));
    const QRect cell = Grid().CellRect(kFreq, 2);
    // onScreen.bottom() is the cell's last pixel row (top + height - 1). The menu must open within
    // 2 pixels of the cell's bottom-left corner.
    const QRect onScreen(Grid().viewport()->mapToGlobal(cell.topLeft()), cell.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler_.stateOwners.clear();
        Key(c.key, c.mods);
        QMenu* menu = view_->ContextMenu();
        const bool open = menu && menu->isVisible();
        EXPECT_EQ(open, c.opens);
        if (!open) continue;
        EXPECT_EQ(menu->actions().size(), 5);
        ASSERT_FALSE(handler_.stateOwners.empty());
        EXPECT_EQ(handler_.stateOwners.front()->cell, &view_->Sheet().Cell(kFreq, 2));
        // Beside the cell, not wherever the mouse happens to be.
        EXPECT_LE(std::abs(menu->pos().x() - onScreen.left()), 2);
        EXPECT_LE(std::abs(menu->pos().y() - onScreen.bottom()), 2);
        menu->close();
    }
    // Opening and closing the menu from the keyboard neither moves the selection nor sends input.
    EXPECT_EQ(Current(), std::make_pair(kFreq, 2));
    EXPECT_TRUE(handler_.inputs.empty());
}

// The tone cell is right-aligned ("S>"), yet the warning marker must appear within the image-list
// width from the cell's left edge. The check passes if any pixel in that strip differs between the
// two renders.
TEST_F(SheetViewTest, WarningMarkerOfARightAlignedCellSitsAtItsLeftEdge) {
    // Paint with and without the warning and compare the cell's left end.
    handler_.text[{CL_PersConv_ToneRx, 1}] = "D023N";
    auto render = [&] {
        // The cells are painted straight into an image through PaintCells, with no need for the
        // window system to paint them.
        QImage image(Grid().viewport()->size(), QImage::Format_RGB32);
        QPainter p(&image);
        Grid().PaintCells(p, image.rect());
        return image;
    };
    const QImage plain = render();
    handler_.warnings.insert({CL_PersConv_ToneRx, 1});
    const QImage marked = render();
    const QRect cell = Grid().CellRect(kTone, 1);
    int changedLeft = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x < cell.left() + cuiImageList::Tree().Width(); ++x) {
            changedLeft += plain.pixel(x, y) != marked.pixel(x, y);
        }
    }
    EXPECT_GT(changedLeft, 0);
}

// The text is taken only from handler_.warningTexts. A cell that has no warning shows no tooltip
// at all.
TEST_F(SheetViewTest, AWarnedCellSaysWhyInItsTooltip) {
    handler_.text[{CL_PersConv_FreqRx, 2}] = "999.50000";
    handler_.warnings.insert({CL_PersConv_FreqRx, 2});
    handler_.warningTexts[{CL_PersConv_FreqRx, 2}] = "outside the band";
    auto hover = [&](int col, int row) {
        // Any earlier tooltip is hidden first, so the result reflects only this hover.
        QToolTip::hideText();
        const QPoint at = Centre(col, row);
        QHelpEvent help(QEvent::ToolTip, at, Grid().viewport()->mapToGlobal(at));
        QApplication::sendEvent(Grid().viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hover(kFreq, 1), "");  // a cell without a warning has no tooltip
    EXPECT_EQ(hover(kFreq, 2), "outside the band");
}

TEST_F(SheetViewTest, SelectionListsFollowTheViewFontSize) {
    // Each call opens the width list, measures it, cancels it, and moves back left. That way the
    // next call's Right lands on the width cell again.
    auto listSize = [&](int percent) {
        // SetScreenFontPercentage is called on the class rather than on one view, so the test puts
        // it back to 100 before it ends.
        cuiSheetView::SetScreenFontPercentage(percent);
        Key(Qt::Key_Right);
        Key(Qt::Key_Return);
        QPointer<cuiFlector> list = handler_.lastList;
        EXPECT_TRUE(list);
        const QSize size = list ? list->View().RequiredSize() : QSize();
        if (list) list->Cancel();
        DropDeleted();
        Key(Qt::Key_Left);
        return size;
    };
    const QSize normal = listSize(100);
    const QSize doubled = listSize(200);
    cuiSheetView::SetScreenFontPercentage(100);
    // Doubling the font percentage must grow the list's height by more than half. For example,
    // with 60 at 100 % it must exceed 90 at 200 %.
    EXPECT_GT(doubled.height(), normal.height() * 3 / 2);
}

}  // namespace
}  // namespace klr
