// The widgets on the installed overlay with the application's cell handler: every page of the
// main tree shows and paints, the main menu and toolbar build and take their states, and a
// choice on the channel page opens its list and takes the pick.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <memory>
#include <set>

#include "gui/flector.h"
#include "gui/image_list.h"
#include "gui/menu.h"
#include "gui/sheet_view.h"
#include "gui/tool_bar.h"
#include "gui/tree.h"
#include "image/clone_file.h"
#include "model/active_cell.h"
#include "model/app_state.h"
#include "model/dialog_host.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/temp_dir.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

// Selection lists through the widget; the other dialogs belong to the dialog windows.
class ListHost : public DialogHost {
public:
    // The overlay texts are held by reference, so they must outlive this host; the fixture
    // declares texts_ before host_, so they are built first and destroyed last.
    explicit ListHost(cmcGTex& texts) : texts_(texts) {}
    // The list is opened with the request, the current value and this host's handler, so a pick
    // goes back through the same cell handler; QPointer lets a test see whether a list came up,
    // and it drops to null once the list widget is deleted.
    void OpenSelectionList(const cmcCellCapsule& request, const std::string& listName, int value) override {
        last = cuiFlector::Open(request, texts_, listName, value, handler);
    }
    // Text entry and the character editor open nothing here, so a cell that asks for either leaves
    // last unset.
    void OpenTextEntry(const cmcCellCapsule&, const std::string&, bool) override {}
    void OpenCharEditor(const cmcCellCapsule&, const std::array<std::uint8_t, 19>&) override {}
    // Set by the fixture after construction, because the handler is built from this host and the
    // two point at each other.
    CellHandler* handler = nullptr;
    QPointer<cuiFlector> last;

private:
    cmcGTex& texts_;
};

class InstalledPages : public ::testing::Test {
protected:
    // Members are built in declaration order (texts_, app_, host_, handler_), so each initialiser
    // here already has the member it takes.
    InstalledPages() : texts_(test::BinDir() + "KLR52M.OVL"), host_(texts_), handler_(app_, &host_) {
        test::App();
        // texts_ stays the current overlay for the whole test and is cleared again in the
        // destructor, so no pointer to a destroyed texts_ is left behind.
        cmcGTex::SetCurrent(&texts_);
        host_.handler = &handler_;
        const std::string name = "KLR52M" + texts_.GetText("GI_App_InitialFile_MPT", 0);
        cmcHcfFile file;
        file.SetImage(app_.TemplateImage);
        file.SetModelCode(kModelCode);
        file.SetMapRevCheck([](int revision) { return revision == kMapRevision; });
        // Only FileErr::None counts as loaded; the result is kept so that each test needing the
        // file can ASSERT on it.
        loaded_ = file.LoadImage(test::BinDir() + name) == FileErr::None;
        // This runs after LoadImage, so the main image takes the template as loading left it.
        app_.MainImage.Assign(app_.TemplateImage);
    }
    ~InstalledPages() override { cmcGTex::SetCurrent(nullptr); }

    cmcGTex texts_;
    indAppState app_;
    ListHost host_;
    indActiveCell handler_;
    bool loaded_ = false;
};

TEST_F(InstalledPages, EveryPageOfTheTreeShowsAndPaints) {
    ASSERT_TRUE(loaded_);
    cuiTree tree(nullptr, texts_, "GI_Tree_Main", &cuiImageList::Tree());
    tree.Build();
    tree.Filter(false, false);
    int pages = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const cmcCellObj* node = tree.CellOf(*it);
        // Only tree nodes that call a sheet by a non-empty name are pages; any other node is
        // skipped.
        if (node->id != CallSheet || !node->parameter || node->parameter->empty()) continue;
        SCOPED_TRACE(*node->parameter);
        cuiSheetView view(nullptr, nullptr, 0, 0, texts_, *node->parameter, &cuiImageList::Tree());
        view.Sheet().SetHandler(&handler_);
        view.Show();
        // The view gets a real size before the paint, since the image below is sized from the
        // grid's viewport.
        view.resize(800, 600);
        view.show();
        QImage image(view.Grid().viewport()->size(), QImage::Format_RGB32);
        // Once the cells are drawn over it, the black fill counts as at most one colour, so four
        // distinct colours need more than a plain background.
        image.fill(Qt::black);
        QPainter painter(&image);
        view.Grid().PaintCells(painter, image.rect());
        painter.end();
        // Text and colours were drawn, not just the background.
        std::set<QRgb> colours;
        // Every second pixel in each direction is sampled, and rows stop once four colours are
        // found; an 800 by 600 viewport gives at most 400 by 300 samples.
        for (int y = 0; y < image.height() && colours.size() < 4; y += 2) {
            for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
        }
        EXPECT_GE(colours.size(), 4u);
        ++pages;
    }
    // More than five pages must pass, so a walk that finds no pages cannot count as success.
    EXPECT_GT(pages, 5);
}

TEST_F(InstalledPages, MainMenuAndToolBarTakeTheirStates) {
    QMenuBar bar;
    cuiMenu menu(&bar, &bar, texts_, "GI_Menu_Main", &handler_);
    menu.Build();
    menu.RefreshStates();
    EXPECT_GT(menu.Count(), 5);
    EXPECT_FALSE(bar.actions().isEmpty());
    cuiToolBar tools(nullptr, texts_, "GI_ToolBar_Main", &cuiImageList::ToolBar());
    tools.Build(&handler_);
    tools.RefreshStates();
    EXPECT_GT(tools.Count(), 3);
}

TEST_F(InstalledPages, AChoiceOpensItsListAndTakesThePick) {
    ASSERT_TRUE(loaded_);
    cuiTree tree(nullptr, texts_, "GI_Tree_Main", &cuiImageList::Tree());
    tree.Build();
    // The first page that holds a cell opening a list on Enter.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const cmcCellObj* node = tree.CellOf(*it);
        if (node->id != CallSheet || !node->parameter || node->parameter->empty()) continue;
        cuiSheetView view(nullptr, nullptr, 0, 0, texts_, *node->parameter, &cuiImageList::Tree());
        view.Sheet().SetHandler(&handler_);
        view.Show();
        view.resize(900, 700);
        view.show();
        cuiGrid& grid = view.Grid();
        for (int r = 0; r < grid.RowCount(); ++r) {
            for (int c = 0; c < grid.ColCount(); ++c) {
                // Only selectable cells are tried; Return on each one is the key that opens its
                // choice.
                if (!view.Sheet().Cell(c, r).Selectable()) continue;
                grid.SetCurrent(c, r);
                QTest::keyClick(&grid, Qt::Key_Return);
                // No list came up; a text cell may have opened the grid's own editor instead, and
                // Escape closes it before the next cell is tried.
                if (!host_.last) {
                    if (grid.EditorOpen()) QTest::keyClick(grid.Editor(), Qt::Key_Escape);
                    continue;
                }
                SCOPED_TRACE(*node->parameter + " " + std::to_string(c) + "," + std::to_string(r));
                const std::string before = view.Sheet().CellDisplay(c, r).text;
                cuiGrid& list = host_.last->View().Grid();
                EXPECT_TRUE(host_.last->isVisible());
                // Row and column are packed as row times 1000 plus column, so one number compares
                // both; row 2, column 3 gives 2003.
                const int from = list.CurrentRow() * 1000 + list.CurrentCol();
                QTest::keyClick(&list, Qt::Key_Down);
                // If Down did not move the cursor, as at the bottom or in a list of one row, Right
                // is tried instead.
                if (list.CurrentRow() * 1000 + list.CurrentCol() == from)
                    QTest::keyClick(&list, Qt::Key_Right);
                const std::string picked =
                    host_.last->View().Sheet().CellDisplay(list.CurrentCol(), list.CurrentRow()).text;
                QTest::keyClick(&list, Qt::Key_Return);
                // After Return the list is either hidden or deleted; a deleted list leaves last
                // null, which also passes.
                EXPECT_FALSE(host_.last && host_.last->isVisible());
                const std::string after = view.Sheet().CellDisplay(c, r).text;
                EXPECT_NE(after, before);
                // Only the pick's first three characters are looked for, since the page's cell may
                // show the value in another form.
                EXPECT_NE(after.find(picked.substr(0, 3)), std::string::npos) << picked << " / " << after;
                // The first cell that opens a list settles the test; if no cell does, the loops
                // end at the FAIL below.
                return;
            }
        }
    }
    FAIL() << "no page opens a selection list";
}

}  // namespace
}  // namespace klr
