// The clone progress window's geometry and cell drawing, checked on its pixels. (The
// documentation's pictures of the windows are made by the tool klr52m-window-pictures.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTreeWidgetItem>
#include <cstdlib>
#include <functional>

#include "gui/app_session.h"
#include "gui/char_editor.h"
#include "gui/clone_progress.h"
#include "gui/main_window.h"
#include "gui/text_entry.h"
#include "gui/tree.h"
#include "link/clone_manager.h"
#include "sheets/cell_obj.h"
#include "sheets/sheet.h"
#include "shell/controller.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

TEST(ProgressWindow, GeometryAndThirtyTwoCells) {
    test::App();
    cuiCloneProgress progress(nullptr);
    progress.show();
    EXPECT_EQ(progress.windowTitle(), "Cloning");
    cuiProgressStrip& strip = progress.Strip();
    EXPECT_EQ(strip.contentsRect().size(), QSize(256, 16));
    EXPECT_EQ(strip.pos(), QPoint(16, 8));
    EXPECT_EQ(progress.size(), QSize(strip.width() + 32, strip.height() + 32));
    EXPECT_TRUE(progress.windowFlags() & Qt::Tool);
    EXPECT_FALSE(progress.windowFlags() & Qt::WindowCloseButtonHint);

    // 496 of 512 frames fill 31 cells; each cell's last column is the separator.
    strip.SetFilled(indCloneMan::FilledCells(496, 512));
    QImage img = strip.grab().toImage();
    const QRect area = strip.contentsRect();
    const QColor highlight = strip.palette().color(QPalette::Highlight);
    const QColor window = strip.palette().color(QPalette::Window);
    const int y = area.top() + 8;
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(img.pixelColor(area.left() + i * 8 + 3, y), i < 31 ? highlight : window);
        EXPECT_EQ(img.pixelColor(area.left() + i * 8 + 7, y), window);
    }
}

}  // namespace
}  // namespace klr
