// Dragging beyond the grid's edge keeps moving the selection on a timer until the button is
// released.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

#include "gui/image_list.h"
#include "gui/sheet_view.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/overlay_fixture.h"

namespace klr {
namespace {

TEST(TimedScroll, DraggingBelowTheGridMovesDownUntilRelease) {
    test::OverlayFixture ovl(
        "#L_Style\n(FixedRows=1)\n#L_BasicCell\n{WH}\n#L_Cells\nNo.|Value\n:(LoopFrom 31)\n"
        "{(@ch0++)}\\(@ch0)|{S(%CT_Conv.CL_PersConv_FreqRx[@ch0])}000.00000\n:(LoopTo)\n#End_Of_Ovl\n");
    test::App();
    test::FixtureHandler handler(ovl.Store());
    cuiSheetView view(nullptr, nullptr, 0, 0, ovl.Store(), "L", &cuiImageList::Tree());
    view.Sheet().SetHandler(&handler);
    view.Show();
    view.resize(view.RequiredSize().width() + 30, 120);
    view.show();
    cuiGrid& grid = view.Grid();
    ASSERT_EQ(grid.CurrentRow(), 1);
    ASSERT_LT(grid.LastVisibleRow(), 20);

    QWidget* vp = grid.viewport();
    const QPoint start = grid.CellRect(1, 1).center();
    QTest::mousePress(vp, Qt::LeftButton, {}, start);
    const QPoint below(start.x(), vp->height() + 30);
    QMouseEvent drag(QEvent::MouseMove, below, vp->mapToGlobal(below), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(vp, &drag);
    // Each tick of the timer is one arrow move down; the view follows the selection.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.TopRow() > 3; }, 10000));
    EXPECT_GT(grid.CurrentRow(), 6);
    EXPECT_LE(grid.CurrentRow(), grid.LastVisibleRow());
    QTest::mouseRelease(vp, Qt::LeftButton, {}, below);
    const int stopped = grid.CurrentRow();
    QTest::qWait(200);
    EXPECT_EQ(grid.CurrentRow(), stopped);
    EXPECT_TRUE(handler.inputs.empty());
}

}  // namespace
}  // namespace klr
