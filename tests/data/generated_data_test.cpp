// The generated installation data is what its scripts make: a hand edit of a generated file
// (or a script changed without running it) shows here.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "tests/support/temp_dir.h"

namespace klr {
namespace {

bool HavePython() { return std::system("python3 -c pass >/dev/null 2>&1") == 0; }

bool RunScript(const std::string& script, const std::string& out) {
    std::string command =
        "python3 '" + test::SourceDir() + "tools/" + script + "' '" + out + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

void ExpectSame(const std::string& made, const std::string& committed) {
    EXPECT_TRUE(test::ReadFile(made) == test::ReadFile(committed))
        << committed << " differs from what its script makes";
}

TEST(GeneratedData, FilesAreWhatTheirScriptsMake) {
    if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
    test::TempDir dir;
    const std::string src = test::SourceDir();

    ASSERT_TRUE(RunScript("make_initial_file.py", dir.Path()));
    ExpectSame(dir.File("KLR52M_MPT.hcf"), src + "data/files/KLR52M_MPT.hcf");
    ExpectSame(dir.File("KLR52M_CPS.hcf"), src + "data/files/KLR52M_CPS.hcf");
    ExpectSame(dir.File("demo.hcf"), src + "docs/samples/demo.hcf");

    ASSERT_TRUE(RunScript("make_selection_lists.py", dir.File("30_lists.ovl")));
    ExpectSame(dir.File("30_lists.ovl"), src + "data/overlay/30_lists.ovl");

    // The pictures are rendered from their SVG sources by a renderer that may not be installed.
    if (std::system("command -v rsvg-convert >/dev/null 2>&1") == 0) {
        const std::string render =
            "bash '" + src + "tools/render_icons.sh' '" + dir.Path() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(render.c_str()), 0);
        for (const char* name : {"Tree_Rig", "Tree_Folder01", "Tree_Note01", "Tree_Note02", "Tree_Warn_LT",
                                 "Tree_Warn_RB", "Bar_File_New", "Bar_File_Open", "Bar_File_Save", "Bar_Com1",
                                 "Bar_Com2", "Bar_Com3", "Bar_Com4", "Bar_Clone_Read", "Bar_Clone_Write",
                                 "Bar_Clone_Info", "Bar_Pcg_Pen", "Bar_Pcg_Fill", "Bar_Pcg_Slider"}) {
            for (const char* size : {"", "@2x"}) {
                std::string file = std::string("imgIcon_") + name + size + ".png";
                ExpectSame(dir.File(file), src + "data/files/" + file);
            }
        }
        for (const char* id : {"org.klr52m.KLR52M", "org.klr52m.KLR52MADJ"}) {
            for (const char* size : {"16", "48", "256"}) {
                std::string file = std::string(size) + "/" + id + ".png";
                ExpectSame(dir.File(file), src + "dist/icons/" + file);
            }
        }
    }
}

// The display font comes from a font package that may not be installed: without it this is a
// skip of its own, visible in the test report, not a silent pass.
TEST(GeneratedData, DisplayFontIsWhatItsScriptMakes) {
    if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
    struct stat st;
    if (stat("/usr/share/fonts/X11/misc/8x13-ISO8859-1.pcf.gz", &st) != 0)
        GTEST_SKIP() << "the 8x13 font of the X11 misc fonts package is not installed";
    test::TempDir dir;
    ASSERT_TRUE(RunScript("make_display_font.py", dir.File("builtin_font.cpp")));
    ExpectSame(dir.File("builtin_font.cpp"), test::SourceDir() + "model/builtin_font.cpp");
}

}  // namespace
}  // namespace klr
