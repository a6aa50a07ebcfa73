// The image lists show the pictures installed beside the program.
#include <gtest/gtest.h>

#include <QImage>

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
    ASSERT_EQ(bar.Count(), 13);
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
        QImage installed(QString::fromStdString(test::BinDir() + c.file + ".png"));
        ASSERT_FALSE(installed.isNull()) << c.file;
        EXPECT_EQ(c.list.Image(c.index).toImage().convertToFormat(QImage::Format_ARGB32),
                  installed.convertToFormat(QImage::Format_ARGB32))
            << c.file;
    }
}

}  // namespace
}  // namespace klr
