// The clone progress window's geometry and cell drawing, checked on its pixels. With
// KLR_SCREENSHOT_DIR set, the main window, the dialogs and the progress window are also saved
// there as pictures (the documentation's screenshots are made this way under Xvfb).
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

void Save(QWidget& w, const char* name) {
    const char* dir = std::getenv("KLR_SCREENSHOT_DIR");
    if (!dir) return;
    QTest::qWait(100);
    w.grab().save(QString(dir) + "/" + name);
}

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
    strip.SetFilled(indCloneMan::FilledCells(300, 504));
    Save(progress, "clone_progress.png");
}

TEST(Screenshots, MainWindowAndDialogs) {
    if (!std::getenv("KLR_SCREENSHOT_DIR")) GTEST_SKIP() << "KLR_SCREENSHOT_DIR not set";
    test::App();
    test::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    test::ScriptedUi ui;
    AppSession::Options options;
    options.settingsPath = runtime.File("settings.ini");
    options.ownMessageBoxes = false;
    AppSession session(QSize(1280, 900), options);
    session.Start();
    cuiMainWindow& window = session.Window();
    window.resize(1000, 640);
    ASSERT_TRUE(session.Main().OpenFile(test::SourceDir() + "docs/samples/demo.hcf"));
    cuiTree* tree = window.Tree();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const cmcCellObj* cell = tree->CellOf(*it);
        if (cell && cell->parameter && *cell->parameter == "GI_Sheet_Conv") tree->setCurrentItem(*it);
    }
    for (int i = 0; i < 300 && session.Main().SheetName() != "GI_Sheet_Conv"; ++i) QTest::qWait(10);
    ASSERT_EQ(session.Main().SheetName(), "GI_Sheet_Conv");
    Save(window, "main_window_channels.png");

    // A frequency outside the band is kept and marked; a text that is no frequency is refused
    // and the status line says why.
    cuiSheet& page = *session.Main().Sheet();
    auto type = [&page](int index, const std::string& text) {
        for (int row = 0; row < page.RowCount(); ++row)
            for (int col = 0; col < page.ColCount(); ++col)
                if (page.Cell(col, row).id == CL_PersConv_FreqRx && page.Cell(col, row).index == index)
                    page.InputLoop(col, row, 0, 0, &text);
    };
    type(4, "999.5");
    type(5, "4x6.1");
    Save(window, "main_window_input_note.png");

    cmcCellObj cell;
    cell.id = CL_Comm_OpeningText;
    cmcCellCapsule request;
    request.cell = &cell;
    std::vector<std::uint8_t> dots(152, 0);
    const char* glyph[] = {"00011000", "00100100", "01000010", "01000010",
                           "01111110", "01000010", "01000010"};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x) dots[static_cast<size_t>((y + 6) * 8 + x)] = glyph[y][x] == '1';
    cuiCEdit editor(nullptr, request, 12, 8, 19, dots, session.Texts(), nullptr);
    editor.show();
    Save(editor, "character_editor.png");
    editor.close();

    cuiFText text(nullptr, request, session.Texts(), "Caf\u00e9 \u00d1u", true, nullptr,
                  session.Main().MainImage);
    text.show();
    Save(text, "text_entry.png");
    text.Cancel();
    ui.Answer(MsgAnswer::No);
    window.close();
}

}  // namespace
}  // namespace klr
