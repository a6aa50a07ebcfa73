// The image lists show the pictures installed beside the program.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "gui/image_list.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

TEST(InstalledImages, ListsHoldTheInstalledPictures) {
    test::App();
    const cuiImageList& tree = cuiImageList::Tree();
    const cuiImageList& bar = cuiImageList::ToolBar();
    ASSERT_EQ(tree.Count(), 6);
    // 13 and 14, undo and redo, are drawn: no picture is installed for them.
    ASSERT_EQ(bar.Count(), 15);
    EXPECT_FALSE(bar.Image(13).isNull());
    EXPECT_FALSE(bar.Image(14).isNull());
    struct Case {
        const cuiImageList& list;
        int index;
        const char* file;
    } cases[] = {{tree, 0, "imgIcon_Tree_Rig"},
                 {tree, 5, "imgIcon_Tree_Warn_RB"},
                 {bar, 0, "imgIcon_Bar_File_New"},
                 {bar, 9, "imgIcon_Bar_Clone_Info"},
                 {bar, 12, "imgIcon_Bar_Pcg_Slider"}};
    for (const Case& c : cases) {
        // Through a pixmap, as the lists hold them: both sides premultiply alpha the same way.
        QImage installed = QPixmap(QString::fromStdString(test::BinDir() + c.file + ".png")).toImage();
        ASSERT_FALSE(installed.isNull()) << c.file;
        EXPECT_EQ(c.list.Image(c.index).toImage().convertToFormat(QImage::Format_ARGB32),
                  installed.convertToFormat(QImage::Format_ARGB32))
            << c.file;
    }
}

// Every picture also comes at twice the size for high-density screens, drawn for that size
// rather than scaled up: at 2x it keeps its 16-pixel place and has four times the pixels.
TEST(InstalledImages, HighDensityPicturesTakeTheSamePlace) {
    test::App();
    const char* names[] = {"imgIcon_Tree_Rig",       "imgIcon_Tree_Folder01",  "imgIcon_Tree_Note01",
                           "imgIcon_Tree_Note02",    "imgIcon_Tree_Warn_LT",   "imgIcon_Tree_Warn_RB",
                           "imgIcon_Bar_File_New",   "imgIcon_Bar_File_Open",  "imgIcon_Bar_File_Save",
                           "imgIcon_Bar_Com1",       "imgIcon_Bar_Com2",       "imgIcon_Bar_Com3",
                           "imgIcon_Bar_Com4",       "imgIcon_Bar_Clone_Read", "imgIcon_Bar_Clone_Write",
                           "imgIcon_Bar_Clone_Info", "imgIcon_Bar_Pcg_Pen",    "imgIcon_Bar_Pcg_Fill",
                           "imgIcon_Bar_Pcg_Slider"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        QPixmap normal = InstalledImage(name, 1);
        QPixmap dense = InstalledImage(name, 2);
        ASSERT_FALSE(normal.isNull());
        ASSERT_FALSE(dense.isNull());
        EXPECT_EQ(normal.size(), QSize(16, 16));
        EXPECT_EQ(dense.deviceIndependentSize(), QSizeF(16, 16));
        EXPECT_EQ(dense.size(), QSize(32, 32));
        const QImage doubled = normal.toImage().convertToFormat(QImage::Format_ARGB32).scaled(32, 32);
        EXPECT_NE(dense.toImage().convertToFormat(QImage::Format_ARGB32), doubled)
            << "the 16-pixel picture doubled";
    }
}

// The four port buttons differ by their number in many pixels, not by a dot or two.
TEST(InstalledImages, PortPicturesAreToldApartByTheirNumbers) {
    test::App();
    std::vector<QImage> ports;
    for (int n = 1; n <= 4; ++n) {
        ports.push_back(InstalledImage("imgIcon_Bar_Com" + std::to_string(n), 1)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32));
    }
    for (size_t a = 0; a < ports.size(); ++a) {
        for (size_t b = a + 1; b < ports.size(); ++b) {
            int differing = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) differing += ports[a].pixel(x, y) != ports[b].pixel(x, y);
            EXPECT_GE(differing, 20) << "port " << a + 1 << " and port " << b + 1;
        }
    }
}

}  // namespace
}  // namespace klr
