// The grid's logic without pixels: arrow moves, the tail rule, keys, the input request loop,
// repaints and the editor.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "sheets/canvas.h"
#include "tests/sheets/sheet_fixture.h"

namespace klr {
namespace {

using test::SheetFixture;

struct Seen {
    int col;
    int row;
    int key;
    int command;
    InputMode mode;
    std::string inText;
    bool interactive;
    bool hasOwner;
};

// Records every request and answers through a script.
class ScriptedHandler : public CellHandler {
public:
    // Optional. When it is empty, Handle answers HandleResult::None. The script may write outputs
    // into the request (repeatKey, jump fields, outText, editor selection), and its return value
    // is what the sheet receives.
    std::function<HandleResult(cmcCellCapsule&)> script;
    // Copies are taken before the script runs, so they hold what the sheet sent (key, inText,
    // cell, callbacks) and none of the script's outputs.
    std::vector<cmcCellCapsule> requests;
    // Runs in step with requests: entry k tells whether request k was sent as an interactive one.
    std::vector<bool> interactive;
    // Records first and answers second. A script that reads requests.size() therefore already
    // counts the current request.
    HandleResult Handle(cmcCellCapsule& request, bool isInteractive) override {
        requests.push_back(request);
        interactive.push_back(isInteractive);
        return script ? script(request) : HandleResult::None;
    }
};

// The static_cast does no check, so this is only valid while the sheet's grid really is a
// HeadlessGrid. That holds for the sheets shown with Show() or Show(&grid) in these tests.
HeadlessGrid& Headless(cuiSheet& s) { return static_cast<HeadlessGrid&>(s.Grid()); }

// Returns column first, then row, so each expectation reads make_pair(col, row).
std::pair<int, int> Current(cuiSheet& s) { return {s.Grid().CurrentCol(), s.Grid().CurrentRow()}; }

// Sets the current cell straight on the grid, without the selectable-cell and fallback rules that
// ArrowMove applies.
void Place(cuiSheet& s, int col, int row) { s.Grid().SetCurrent(col, row); }

TEST(SheetNavigation, HorizontalMovesFallBackToTheNearestRow) {
    // Selectable cells: row 0 col 0; row 1 cols 0 and 1; row 2 cols 0 and 3; row 3 col 0; row 4
    // cols 0 and 3. A horizontal move first looks along its own row. Only when that row has
    // nothing in the move's direction does it take the next column holding any selectable cell, at
    // the row nearest the current one.
    SheetFixture f("", "",
                   "{S}a|b|c|d\n"
                   "{S}a|{S}b|c|d\n"
                   "{S}a|b|c|{S}d\n"
                   "{S}a|b|c|d\n"
                   "{S}a|b|c|{S}d\n");
    cuiSheet& s = f.Shown();
    Place(s, 0, 2);
    s.ArrowMove(0, 1);
    EXPECT_EQ(Current(s), std::make_pair(0, 3));
    s.ArrowMove(1, 0);  // nothing to the right in row 3: column 1's only selectable row
    EXPECT_EQ(Current(s), std::make_pair(1, 1));
    s.ArrowMove(1, 0);  // column 2 has none; in column 3 row 2 is nearest to row 1
    EXPECT_EQ(Current(s), std::make_pair(3, 2));
    s.ArrowMove(1, 0);  // nothing further right: the selection stays
    EXPECT_EQ(Current(s), std::make_pair(3, 2));
    EXPECT_EQ(s.RememberedCol(), 3);
    EXPECT_EQ(s.RememberedRow(), 2);
    s.ArrowMove(1, 1);  // horizontal wins
    EXPECT_EQ(Current(s), std::make_pair(3, 2));
    // Row 2 has column 0 selectable, so the move stays in its row and passes over column 1, even
    // though column 1 is adjacent.
    s.ArrowMove(-1, 0);
    EXPECT_EQ(Current(s), std::make_pair(0, 2));
}

TEST(SheetNavigation, EquallyNearRowsGoToTheUpperOne) {
    // Row 0 col 0, row 1 col 1, row 2 col 0 and row 3 col 1 are selectable. Down from (0,0) skips
    // row 1, whose column 0 is not selectable. Right from (0,2) finds nothing in row 2, and in
    // column 1 rows 1 and 3 are both one row away, so row 1 wins.
    SheetFixture f("", "", "{S}a|b\nc|{S}d\n{S}e|f\ng|{S}h\n");
    cuiSheet& s = f.Shown();
    Place(s, 0, 0);
    s.ArrowMove(0, 1);
    EXPECT_EQ(Current(s), std::make_pair(0, 2));
    s.ArrowMove(1, 0);
    EXPECT_EQ(Current(s), std::make_pair(1, 1));
}

TEST(SheetNavigation, VerticalMovesFallBackToTheNearestColumn) {
    // Row 0 has only column 1 selectable, row 1 has none, and row 2 has columns 0 and 3. A
    // vertical move mirrors the horizontal rule: same column first, then the next row with any
    // selectable cell, at the nearest column.
    SheetFixture f("", "", "a|{S}b|c|d\nx|x|x|x\n{S}a|b|c|{S}d\n");
    cuiSheet& s = f.Shown();
    EXPECT_EQ(Current(s), std::make_pair(0, 2));
    s.ArrowMove(0, -1);  // row 1 has none; row 0's only selectable cell
    EXPECT_EQ(Current(s), std::make_pair(1, 0));
    s.ArrowMove(0, 1);  // row 1 has none; in row 2 column 0 is nearer to column 1 than column 3
    EXPECT_EQ(Current(s), std::make_pair(0, 2));
    // Row 2 is the last row, so there is nowhere further down and the selection stays put.
    s.ArrowMove(0, 1);
    EXPECT_EQ(Current(s), std::make_pair(0, 2));
}

TEST(SheetNavigation, ListsWithoutScrollBarsWrapAround) {
    // Three single-cell rows with list indexes 0 to 2. The grid is built by the test with one
    // column and three rows, so its scroll-bar setting can be chosen before Show.
    const std::string cells = "{S(%Flex0[0])}a\n{S(%Flex0[1])}b\n{S(%Flex0[2])}c\n";
    for (bool scrollBars : {false, true}) {
        SCOPED_TRACE(scrollBars);
        SheetFixture f("", "", cells);
        cuiSheet& s = f.Sheet();
        // List mode is set before Show, so the sheet is shown as a list.
        s.SetListMode(true);
        HeadlessGrid grid(1, 3);
        grid.SetScrollBars(scrollBars);
        s.Show(&grid);
        Place(s, 0, 2);
        s.ArrowMove(0, 1);
        // Without scroll bars, down from the last row wraps to row 0 and up from row 0 wraps to
        // row 2. With scroll bars, down stays at row 2 and up then moves to row 1.
        EXPECT_EQ(Current(s), std::make_pair(0, scrollBars ? 2 : 0));
        s.ArrowMove(0, -1);
        EXPECT_EQ(Current(s), std::make_pair(0, scrollBars ? 1 : 2));
    }
}

TEST(SheetNavigation, ReachingTheFirstSelectableRowAndColumnScrollsHome) {
    std::string rows = "h|h|h|h|h\n";
    // Row 0 is a fixed header. Only rows 10 to 13 have selectable cells, in columns 3 and 4, so
    // the first selectable cell is (3,10).
    for (int r = 1; r < 14; ++r) rows += r >= 10 ? "a|b|c|{S}d|{S}e\n" : "a|b|c|d|e\n";
    SheetFixture f("(FixedRows=1)", "", rows);
    cuiSheet& s = f.Sheet();
    s.Build();  // a grid sizes itself from the built sheet before it is shown
    HeadlessGrid grid(s.ColCount(), s.RowCount());
    // Two columns and three rows in view: enough that placing at (4,13) has to scroll both ways.
    grid.SetVisibleSpan(2, 3);
    s.Show(&grid);
    EXPECT_EQ(Current(s), std::make_pair(3, 10));
    Place(s, 4, 13);
    EXPECT_GT(grid.TopRow(), 1);
    EXPECT_GT(grid.LeftCol(), 0);
    // Column 3 is the first column with a selectable cell. Reaching it scrolls fully left, even
    // though column 3 would not otherwise need column 0 in view.
    s.ArrowMove(-1, 0);
    EXPECT_EQ(grid.LeftCol(), 0);
    // 13 to 12 to 11 to 10. Row 10 is the first selectable row, so the top goes back to row 1, the
    // first row below the fixed one.
    for (int i = 0; i < 3; ++i) s.ArrowMove(0, -1);
    EXPECT_EQ(Current(s), std::make_pair(3, 10));
    EXPECT_EQ(grid.TopRow(), 1);
    // Scroll home puts top and left back and the current cell in view again.
    grid.SetTopRow(9);
    s.ScrollHome();
    // Top row goes home to 1, then down only as far as needed to show row 10 in a three-row view:
    // 10 - 3 + 1 = 8.
    EXPECT_EQ(grid.TopRow(), 8);
    EXPECT_EQ(Current(s), std::make_pair(3, 10));
}

TEST(SheetNavigation, TailRule) {
    // Columns 1 and 2 are tails chained to the selectable column 0. Column 3 is a plain cell that
    // ends the chain, so the tail in column 4 leads nowhere.
    SheetFixture f("", "", "{S}a|{T}t|{T}u|x|{T}v\n");
    cuiSheet& s = f.Shown();
    // A selectable cell is its own target, and a tail reached through other tails still maps back
    // to column 0.
    EXPECT_EQ(s.TailTarget(0, 0), 0);
    EXPECT_EQ(s.TailTarget(2, 0), 0);
    EXPECT_EQ(s.TailTarget(3, 0), std::nullopt);
    EXPECT_EQ(s.TailTarget(4, 0), std::nullopt);
    EXPECT_EQ(s.TailTarget(9, 0), std::nullopt);
    // Left clicks only reach selectable cells; right clicks go through tails.
    EXPECT_FALSE(s.SelectCellVeto(2, 0));
    EXPECT_TRUE(s.SelectCellVeto(0, 0));
    // The first argument false is a right release. On a tail it selects the chain's selectable
    // cell and returns true; on the plain cell it returns false and changes nothing.
    EXPECT_FALSE(s.MouseUp(false, 3, 0));
    EXPECT_TRUE(s.MouseUp(false, 2, 0));
    EXPECT_EQ(Current(s), std::make_pair(0, 0));
}

// mods follows the case names: {ctrl, shift, alt}.
struct KeyCase {
    const char* name;
    GridKey key;
    KeyModifiers mods;
    bool consumed;
    // When nonzero, exactly one request with this key must reach the handler.
    int requestKey;  // 0: no request
    int row;         // current row afterwards
};

TEST(SheetNavigation, KeyTable) {
    std::string rows;
    // Thirty one-column rows, all selectable, so every move is limited only by the key's own step.
    // Each case starts at row 15.
    for (int r = 0; r < 30; ++r) rows += "{S}x\n";
    const KeyCase cases[] = {
        {"Ctrl+Up carries up", GridKey::Up, {true, false, false}, true, RK_CarryUp, 15},
        {"Ctrl+Down carries down", GridKey::Down, {true, false, false}, true, RK_CarryDown, 15},
        {"Ctrl+Shift+Up moves", GridKey::Up, {true, true, false}, true, 0, 14},
        {"Ctrl+Alt+Down moves", GridKey::Down, {true, false, true}, true, 0, 16},
        {"Page Up", GridKey::PageUp, {}, true, 0, 5},
        {"Page Down", GridKey::PageDown, {true, true, false}, true, 0, 25},
        {"Insert", GridKey::Insert, {}, true, RK_Insert, 15},
        {"Delete", GridKey::Delete, {false, true, false}, true, RK_Delete, 15},
        {"Ctrl+C", GridKey::C, {true, false, false}, true, RK_Copy, 15},
        {"Ctrl+V", GridKey::V, {true, false, false}, true, RK_Paste, 15},
        {"C alone goes to the grid", GridKey::C, {}, false, 0, 15},
        {"Ctrl+Shift+V goes to the grid", GridKey::V, {true, true, false}, false, 0, 15},
        {"Enter is consumed", GridKey::Enter, {}, true, 0, 15},
        {"Home is consumed", GridKey::Home, {}, true, 0, 15},
        {"other keys go to the grid", GridKey::Other, {}, false, 0, 15},
    };
    // Each case gets a new fixture, so a move or request from one case cannot carry into the next.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        SheetFixture f("", "", rows);
        ScriptedHandler handler;
        // The handler is set before Shown(), so the sheet has it from the start.
        f.Sheet().SetHandler(&handler);
        cuiSheet& s = f.Shown();
        Place(s, 0, 15);
        EXPECT_EQ(s.KeyDown(c.key, c.mods), c.consumed);
        if (c.requestKey) {
            ASSERT_EQ(handler.requests.size(), 1u);
            EXPECT_EQ(handler.requests[0].key, c.requestKey);
            // Requests raised from keys count as interactive.
            EXPECT_TRUE(handler.interactive[0]);
        } else {
            EXPECT_TRUE(handler.requests.empty());
        }
        // Carry, Insert, Delete, copy and paste send a request but leave the row at 15.
        // Ctrl+Shift/Alt arrows move one row. Page Up/Down move ten rows (15 to 5, 15 to 25).
        EXPECT_EQ(s.Grid().CurrentRow(), c.row);
    }
}

TEST(SheetInput, RequestsCarryTheCellAndCallbacks) {
    // Cell (0,0) has an id with index 4 and is where the shown sheet starts, so both calls below
    // go to it.
    SheetFixture f("", "", "{S(%CT_Conv.CL_PersConv_FreqRx[4])}a|{S}b\n");
    ScriptedHandler handler;
    f.Sheet().SetHandler(&handler);
    cuiSheet& s = f.Shown();
    s.KeyPress('7');
    // A context-menu command is a second request with key 0 and the command set.
    s.ContextCommand(CL_PMenu_Clear);
    ASSERT_EQ(handler.requests.size(), 2u);
    const cmcCellCapsule& r = handler.requests[0];
    EXPECT_EQ(r.cell, &s.Cell(0, 0));
    EXPECT_EQ(r.grid, &s.Grid());
    EXPECT_EQ(r.key, '7');
    EXPECT_EQ(r.inputMode, InputMode::Key);
    // Interactive requests bring non-empty repaint and editor-refresh callbacks.
    EXPECT_TRUE(r.repaint);
    EXPECT_TRUE(r.refreshEditor);
    // The fixture builds its sheet with no owner capsule.
    EXPECT_EQ(r.owner, nullptr);
    EXPECT_EQ(handler.requests[1].key, 0);
    EXPECT_EQ(handler.requests[1].command, CL_PMenu_Clear);
}

TEST(SheetInput, JumpsGoToTheLastMatchingRow) {
    // Rows 0 and 1 are selectable Rx/Tx pairs. Row 2 repeats Rx index 1 but has no S, so it is not
    // selectable.
    SheetFixture f("", "",
                   "{S(%CT_Conv.CL_PersConv_FreqRx[0])}a|{S(%CT_Conv.CL_PersConv_FreqTx[0])}b\n"
                   "{S(%CT_Conv.CL_PersConv_FreqRx[1])}a|{S(%CT_Conv.CL_PersConv_FreqTx[1])}b\n"
                   "{(%CT_Conv.CL_PersConv_FreqRx[1])}a|c\n");
    ScriptedHandler handler;
    // Only key 'x' asks for a jump to CT_Conv / FreqRx index 1, and for key 'y' to be sent once
    // more after it.
    handler.script = [](cmcCellCapsule& r) {
        if (r.key == 'x') {
            r.jump = 1;
            r.jumpCategory = CT_Conv;
            r.jumpId = CL_PersConv_FreqRx;
            r.jumpIndex = 1;
            r.repeatKey = 'y';
        }
        return HandleResult::None;
    };
    f.Sheet().SetHandler(&handler);
    // A no-op sleep, so waiting before a repeated key costs no real time.
    f.Sheet().SetSleep([](int) {});
    cuiSheet& s = f.Shown();
    Place(s, 1, 0);
    s.KeyPress('x');
    EXPECT_EQ(Current(s), std::make_pair(0, 1));  // the unselectable row 2 does not count
    // The second request is the repeat key, sent to the cell the jump landed on.
    ASSERT_EQ(handler.requests.size(), 2u);
    EXPECT_EQ(handler.requests[1].cell, &s.Cell(0, 1));
    EXPECT_EQ(handler.requests[1].key, 'y');
}

TEST(SheetInput, RepeatKeysWaitLessEachTimeThenNotAtAll) {
    SheetFixture f("", "", "{S}a\n");
    ScriptedHandler handler;
    // The script runs after the push, so calls 1 to 8 see a size below 9 and ask for a repeat,
    // while call 9 does not: 1 request plus 8 repeats make 9.
    handler.script = [&handler](cmcCellCapsule& r) {
        if (handler.requests.size() < 9) r.repeatKey = RK_Delete;
        return HandleResult::None;
    };
    std::vector<int> waits;
    f.Sheet().SetHandler(&handler);
    f.Sheet().SetSleep([&waits](int ms) { waits.push_back(ms); });
    cuiSheet& s = f.Shown();
    s.KeyPress(RK_Insert);
    EXPECT_EQ(handler.requests.size(), 9u);
    EXPECT_EQ(handler.requests[0].key, RK_Insert);
    EXPECT_EQ(handler.requests[8].key, RK_Delete);
    // Only the first five repeats wait, 6 ms less each time starting at 30. The last three follow
    // with no wait at all.
    EXPECT_EQ(waits, (std::vector<int>{30, 24, 18, 12, 6}));
    // One repaint per waited repeat: five.
    EXPECT_EQ(Headless(s).Repaints(), 5);
}

TEST(SheetInput, AHandlerThatNeverStopsRepeatingCannotFreezeTheSheet) {
    SheetFixture f("", "", "{S}a\n");
    ScriptedHandler handler;
    handler.script = [](cmcCellCapsule& r) {
        r.repeatKey = RK_Delete;
        return HandleResult::None;
    };
    f.Sheet().SetHandler(&handler);
    f.Sheet().SetSleep([](int) {});
    f.Shown().KeyPress(RK_Delete);
    // The first request plus 1000 repeats. The loop stops repeating after that many, even though
    // the handler keeps asking.
    EXPECT_EQ(handler.requests.size(), 1001u);
}

TEST(SheetInput, EditorOpensCommitsAndCancels) {
    // Cell (0,0) has H and opens an editor. Row 1's cells have no H, and that row is the one-pixel
    // row tested last.
    SheetFixture f("", "", "{SH}a|{S}b\n{S}c|d\n");
    ScriptedHandler handler;
    // Only Enter opens the editor, with its text and a selection of two characters starting at
    // index 1.
    handler.script = [](cmcCellCapsule& r) {
        if (r.key == RK_Enter) {
            r.outText = "123.45";
            r.selStart = 1;
            r.selLength = 2;
            return HandleResult::OpenEditor;
        }
        return HandleResult::None;
    };
    f.Sheet().SetHandler(&handler);
    cuiSheet& s = f.Shown();
    HeadlessGrid& grid = Headless(s);
    s.KeyPress(RK_Enter);
    ASSERT_TRUE(grid.EditorOpen());
    EXPECT_EQ(grid.EditorText(), "123.45");
    EXPECT_EQ(grid.SelStart(), 1);
    EXPECT_EQ(grid.SelLength(), 2);

    // Enter commits the text (64 characters at most) as a text request with key 0.
    grid.SetEditorText(std::string(70, '9'));
    // Editor text longer than 64 characters is cut to 64 on commit. Here 70 nines become 64.
    EXPECT_TRUE(s.EditorKeyDown(GridKey::Enter, {}));
    EXPECT_FALSE(grid.EditorOpen());
    const cmcCellCapsule& commit = handler.requests.back();
    EXPECT_EQ(commit.inputMode, InputMode::Text);
    EXPECT_EQ(commit.key, 0);
    EXPECT_EQ(commit.inText, std::string(64, '9'));

    // Escape closes without a request.
    s.KeyPress(RK_Enter);
    // The editor is open again. The count is taken so Escape can be shown to add nothing.
    size_t before = handler.requests.size();
    EXPECT_TRUE(s.EditorKeyDown(GridKey::Escape, {}));
    EXPECT_FALSE(grid.EditorOpen());
    EXPECT_EQ(handler.requests.size(), before);

    // Clicking another cell commits first.
    s.KeyPress(RK_Enter);
    grid.SetEditorText("5");
    // The commit happens before the selection change, and the selection still goes ahead. The
    // committed request names the edited cell (0,0), not the clicked one.
    EXPECT_TRUE(s.SelectCellVeto(1, 0));
    EXPECT_FALSE(grid.EditorOpen());
    EXPECT_EQ(handler.requests.back().inText, "5");
    EXPECT_EQ(handler.requests.back().cell, &s.Cell(0, 0));

    // Down commits and moves.
    s.KeyPress(RK_Enter);
    // Down both commits the open editor and moves the selection from (0,0) to (0,1).
    EXPECT_TRUE(s.EditorKeyDown(GridKey::Down, {}));
    EXPECT_EQ(handler.requests.back().inputMode, InputMode::Text);
    EXPECT_EQ(Current(s), std::make_pair(0, 1));

    // Row 1 is one pixel high: no editor there.
    s.KeyPress(RK_Enter);
    EXPECT_FALSE(grid.EditorOpen());
}

TEST(SheetInput, ListSheetsOnlyPickWithEnterOrDoubleClick) {
    // Two list rows holding Flex0 indexes 0 and 5.
    const std::string cells = "{S(%Flex0[0])}a\n{S(%Flex0[5])}b\n";
    // The sheet is built here without the fixture, so it can get an owner capsule.
    test::OverlayFixture ovl(test::SheetDefinition("L", "", "", cells) + "#End_Of_Ovl\n");
    cmcCellObj owned;
    owned.id = CL_PersConv_ToneRx;
    cmcCellCapsule owner;
    owner.cell = &owned;
    owner.key = 77;
    ScriptedHandler handler;
    // Built with the owner capsule, Flex0 and 5. Row 1 holds Flex0[5], and it is where the list
    // opens.
    cuiSheet s(&owner, Flex0, 5, ovl.Store(), "L");
    s.SetHandler(&handler);
    s.SetListMode(true);
    s.Show();
    EXPECT_EQ(Current(s), std::make_pair(0, 1));
    // In a list, plain keys and Delete raise no request and leave the list open.
    s.KeyPress('a');
    s.KeyDown(GridKey::Delete, {});
    EXPECT_TRUE(handler.requests.empty());
    EXPECT_FALSE(Headless(s).ListClosed());
    // A left release on the current value picks it.
    EXPECT_FALSE(s.MouseUp(true, 0, 1));
    ASSERT_EQ(handler.requests.size(), 1u);
    const cmcCellCapsule& pick = handler.requests[0];
    EXPECT_EQ(pick.cell, &owned);
    EXPECT_EQ(pick.inputMode, InputMode::Pick);
    EXPECT_EQ(pick.key, 77);
    EXPECT_NE(pick.owner, nullptr);
    EXPECT_TRUE(handler.interactive[0]);
    EXPECT_TRUE(Headless(s).ListClosed());
    // The mouse moving over the list moves the highlight.
    s.MouseMove(0, 0, 10, 10);
    EXPECT_EQ(Current(s), std::make_pair(0, 0));
}

TEST(SheetInput, RepaintFlagsMarkMatchingVisibleCells) {
    // Row r holds ids Rx (index r) and Tx (index r) of channels, plus a caption cell.
    std::string rows =
        ":(LoopFrom 6)\n"
        "{(@ch0++)S(%CT_Conv.CL_PersConv_FreqRx[@ch0])}|{S(%CT_Conv.CL_PersConv_FreqTx[@ch0])}|x\n"
        ":(LoopTo)\n";
    // Pairs are (col, row) of the cells expected to be invalidated.
    struct Case {
        int flags;
        std::vector<std::pair<int, int>> cells;
    } cases[] = {
        {kRepaintSameIdIndex, {{0, 2}}},
        {kRepaintSameId, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {kRepaintSameRecord, {{0, 2}, {1, 2}}},
        {kRepaintNeighbours, {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {1, 3}}},
        {kRepaintAll, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        SheetFixture f("", "", rows);
        HeadlessGrid grid(3, 6);
        // Three columns and four rows in view.
        grid.SetVisibleSpan(3, 4);  // rows 4 and 5 are out of view
        ScriptedHandler handler;
        // Each case's handler calls the repaint callback with the request itself and the flags
        // under test.
        handler.script = [&c](cmcCellCapsule& r) {
            r.repaint(r, c.flags);
            return HandleResult::None;
        };
        f.Sheet().SetHandler(&handler);
        f.Sheet().Show(&grid);
        // Drops the invalidations Show made, so only those from the input loop are compared.
        grid.ClearInvalid();
        f.Sheet().InputLoop(0, 2, 'k', 0, nullptr);  // cell Rx[3]
        std::set<std::pair<int, int>> expected;
        for (auto& p : c.cells) expected.insert(p);
        // Caption column 2 and the rows out of view are never marked. SameIdIndex marks only the
        // cell itself, SameId the whole Rx column, SameRecord both cells of row 2, and Neighbours
        // rows 1 to 3 of both id columns.
        EXPECT_EQ(grid.Invalid(), expected);
    }
}

TEST(SheetInput, DisplayTexts) {
    // A plain caption cell and a cell with an id whose text is empty.
    SheetFixture f("", "", "cap|{(%CL_Person_OwnPrefix)}tmpl\n");
    cuiSheet& s = f.Shown();
    EXPECT_EQ(s.CellDisplay(0, 0).text, "cap");
    // An id cell takes its text only from the handler, so it is empty until one is set.
    EXPECT_EQ(s.CellDisplay(1, 0).text, "");  // no handler yet
    ScriptedHandler handler;
    // The handler builds the text from the cell's id and draws through the canvas passed in with
    // the request.
    handler.script = [](cmcCellCapsule& r) {
        r.outText = "v" + std::to_string(r.cell->id);
        r.warning = true;
        r.canvas->SetFontColour(kClOlive);
        return HandleResult::None;
    };
    s.SetHandler(&handler);
    NullCanvas canvas;
    cuiSheet::Display d = s.CellDisplay(1, 0, &canvas);
    EXPECT_EQ(d.text, "v54");
    EXPECT_TRUE(d.warning);
    EXPECT_EQ(canvas.FontColour(), kClOlive);
    // Display requests are not interactive, carry no grid and get no repaint callback.
    EXPECT_FALSE(handler.interactive[0]);
    EXPECT_EQ(handler.requests[0].grid, nullptr);
    EXPECT_FALSE(handler.requests[0].repaint);
}

}  // namespace
}  // namespace klr

namespace klr {
namespace {

TEST(SheetInput, EditorRefreshOnlyForTheCurrentCell) {
    // Both cells can open an editor, so only the refresh rule decides whether one opens.
    SheetFixture f("", "", "{SH}a|{SH}b\n");
    ScriptedHandler handler;
    int flag = 0;
    bool currentCell = true;
    // Each request calls the editor-refresh callback with a copy of itself. The copy may name the
    // other cell, and the refresh flag is set by the test.
    handler.script = [&](cmcCellCapsule& r) {
        r.outText = "refreshed";
        r.selStart = 2;
        r.selLength = 3;
        cmcCellCapsule other = r;
        // Cell() gives a const reference, hence the cast. The copy now names cell (1,0), which is
        // not the current cell.
        if (!currentCell) other.cell = const_cast<cmcCellObj*>(&f.Sheet().Cell(1, 0));
        r.refreshEditor(other, flag);
        return HandleResult::None;
    };
    f.Sheet().SetHandler(&handler);
    cuiSheet& s = f.Shown();
    HeadlessGrid& grid = Headless(s);
    s.KeyPress('x');
    EXPECT_TRUE(grid.EditorOpen());
    EXPECT_EQ(grid.EditorText(), "refreshed");
    EXPECT_EQ(grid.SelStart(), 2);
    s.CancelEdit();
    flag = 1;
    // A nonzero flag keeps the refresh from opening the editor.
    s.KeyPress('x');
    EXPECT_FALSE(grid.EditorOpen());
    flag = 0;
    currentCell = false;
    // A refresh for a cell other than the current one opens nothing.
    s.KeyPress('x');
    EXPECT_FALSE(grid.EditorOpen());
}

TEST(SheetNavigation, TimedScrollMovesByDirectionFlags) {
    SheetFixture f("", "", "{S}a|{S}b\n{S}c|{S}d\n");
    cuiSheet& s = f.Shown();
    // Flag bits traced from (0,0): 2 moves right, 8 moves down, 4 moves up and 1 moves left.
    s.TimedScroll(2);
    EXPECT_EQ(Current(s), std::make_pair(1, 0));
    s.TimedScroll(8);
    EXPECT_EQ(Current(s), std::make_pair(1, 1));
    s.TimedScroll(1 | 2 | 4);  // left and right cancel; up remains
    EXPECT_EQ(Current(s), std::make_pair(1, 0));
}

}  // namespace
}  // namespace klr
