// Clone data files: acceptance rules and their order, restore on failure, saved layout, the
// safe replacement of an existing file, the comment and the acceptance checks.
#include "image/clone_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>

#include "shell/file_open.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/overlay_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

using test::CloneFileLines;
using test::JoinLines;
using Lines = std::vector<std::string>;

// These are the texts used in message boxes. GI_Sys_LockoutNewerData set to 1 turns on the
// newer-data check used in the last tests.
const char* const kOverlay =
    "#GI_Sys_AppTitle\nTitle\n#GI_Sys_LockoutNewerData\n1\n#GI_Mess_FileErr_Headline\nHead\n"
    "#GI_Mess_FileErr_FileOpen\nOpen\n#GI_Mess_FileErr_FileAccess\nAccess\n#GI_Mess_FileErr_Model\nModel\n"
    "#GI_Mess_FileErr_Extra\nExtra\n#GI_Mess_FileErr_MapRev\nMapRev\n#GI_Mess_FileErr_Format\nFormat\n"
    "#GI_Mess_FileErr_Coverage\nCoverage\n#GI_Mess_FileErr_Data\nData\n#GI_Mess_FileErr_Newer\nNewer\n"
    "#End_Of_Ovl\n";

// source_ is a signed image used as the known-good content. ui_ captures message boxes, and dir_
// holds the files that are written and read.
class CloneFile : public testing::Test {
protected:
    CloneFile() : overlay_(kOverlay) { test::MakeSignedImage(source_); }

    // Loads text into an image filled with 0x5A; a failure must leave it so.
    FileErr Load(const std::string& text, cmcEeprom& image) {
        image.SetSize(kImageSize);
        image.Fill(0x5A);
        cmcHcfFile file;
        file.SetImage(image);
        file.SetModelCode(kModelCode);
        file.SetMapRevCheck([](int rev) { return rev == 5; });
        return file.LoadImage(dir_.Write("in.hcf", text));
    }

    test::OverlayFixture overlay_;
    test::ScriptedUi ui_;
    test::TempDir dir_;
    cmcEeprom source_;
};

TEST_F(CloneFile, LoadRulesAndTheirOrder) {
    // valid holds the header at 0, the comment at 1 and "#MapRev=5" at 2, then 512 data lines of
    // 16 bytes each.
    const Lines valid = CloneFileLines(source_);
    // Data lines sit at index 3 (0x0000) to 514 (0x1FF0).
    struct Case {
        const char* name;
        std::function<void(Lines&)> change;
        FileErr expected;
        const char* end = "\r\n";
    } cases[] = {
        {"valid", [](Lines&) {}, FileErr::None},
        {"LF line ends", [](Lines&) {}, FileErr::None, "\n"},
        {"hex letter in header is a format error", [](Lines& l) { l[0] = "2457000A"; }, FileErr::Format},
        {"other model", [](Lines& l) { l[0] = "24580000"; }, FileErr::Model},
        {"other extra code", [](Lines& l) { l[0] = "24570001"; }, FileErr::Extra},
        {"first failing position decides", [](Lines& l) { l[0] = "2458000A"; }, FileErr::Model},
        {"header of seven", [](Lines& l) { l[0] = "2457000"; }, FileErr::Format},
        {"header of nine", [](Lines& l) { l[0] = "245700000"; }, FileErr::Format},
        {"no data lines", [](Lines& l) { l.resize(3); }, FileErr::Coverage},
        {"no data lines, wrong map revision",
         [](Lines& l) {
             l.resize(3);
             l[2] = "#MapRev=4";
         },
         FileErr::Coverage},
        {"map revision 4", [](Lines& l) { l[2] = "#MapRev=4"; }, FileErr::MapRev},
        {"no map revision", [](Lines& l) { l.erase(l.begin() + 2); }, FileErr::MapRev},
        {"map revision after the first data line", [](Lines& l) { std::swap(l[2], l[3]); }, FileErr::MapRev},
        {"later map revision line counts", [](Lines& l) { l.insert(l.begin() + 2, "#MapRev=9"); },
         FileErr::None},
        {"count 0", [](Lines& l) { l[3] = "000000"; }, FileErr::Format},
        {"reaches past the image", [](Lines& l) { l[514] = "1FF810" + std::string(32, '0'); },
         FileErr::Format},
        {"not hex", [](Lines& l) { l[10][20] = 'G'; }, FileErr::Format},
        {"length differs from count", [](Lines& l) { l[10].pop_back(); }, FileErr::Format},
        {"empty line", [](Lines& l) { l.insert(l.begin() + 100, ""); }, FileErr::Format},
        {"line of 517", [](Lines& l) { l[10] = "0000FF" + std::string(511, '0'); }, FileErr::Format},
        {"missing 0x1FF0", [](Lines& l) { l.pop_back(); }, FileErr::Coverage},
        {"lower case hex",
         [](Lines& l) {
             for (auto& c : l[50]) c = static_cast<char>(std::tolower(c));
         },
         FileErr::None},
        {"lines in any order", [](Lines& l) { std::swap(l[3], l[514]); }, FileErr::None},
        // A line is read in pieces of 767 characters: the rest of a longer line is a line of
        // its own (here an empty data line).
        {"comment line of 766", [](Lines& l) { l[1] = "#" + std::string(765, 'c'); }, FileErr::None},
        {"comment line of 767", [](Lines& l) { l[1] = "#" + std::string(766, 'c'); }, FileErr::MapRev},
        {"comment line of 767 after the map revision",
         [](Lines& l) { l.insert(l.begin() + 3, "#" + std::string(766, 'c')); }, FileErr::Format},
    };
    // Each case edits a fresh copy of the valid lines. A success must reproduce source_ exactly,
    // and a failure must leave every byte at 0x5A.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = valid;
        c.change(lines);
        cmcEeprom image;
        FileErr got = Load(JoinLines(lines, c.end), image);
        EXPECT_EQ(got, c.expected);
        if (got == FileErr::None) {
            EXPECT_TRUE(image.Equals(source_));
        } else {
            cmcEeprom untouched(kImageSize);
            untouched.Fill(0x5A);
            EXPECT_TRUE(image.Equals(untouched));
        }
    }
}

// Damaged files of every sort: never a crash, and either a clean load or the image untouched.
TEST_F(CloneFile, DamagedFilesNeverHalfLoad) {
    // The fixed seed makes the 200 rounds of random damage the same on every run. next(n) takes
    // the generator's bits above the lowest 8, modulo n.
    const std::string valid = JoinLines(CloneFileLines(source_));
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    // The junk has 12 characters: sizeof counts the terminating NUL, so 1 is taken off. The
    // embedded \x00 can still be picked.
    const char junk[] = "#\r\n0F9aZ= \x00\xFF";
    for (int round = 0; round < 200; ++round) {
        std::string text = valid;
        for (std::uint32_t edits = 1 + next(4); edits > 0; --edits) {
            const size_t at = next(static_cast<std::uint32_t>(text.size()));
            // Each edit replaces one character, erases up to 60, inserts a run of up to 900 copies
            // of one junk character (longer than a 767-character piece), or truncates the text at
            // that point.
            switch (next(4)) {
            case 0: text[at] = junk[next(sizeof junk - 1)]; break;
            case 1: text.erase(at, 1 + next(60)); break;
            case 2: text.insert(at, std::string(1 + next(900), junk[next(sizeof junk - 1)])); break;
            default: text.resize(at); break;
            }
        }
        cmcEeprom image;
        FileErr got = Load(text, image);
        // Only failed loads are checked, and they must leave the 0x5A fill untouched.
        if (got != FileErr::None) {
            cmcEeprom untouched(kImageSize);
            untouched.Fill(0x5A);
            ASSERT_TRUE(image.Equals(untouched)) << "round " << round;
        }
    }
}

// The extra line writes 0xAB and 0xCD at address 0 after the line for 0x0000, so the later line
// wins. Byte 2 keeps its value from source_.
TEST_F(CloneFile, LastLineWithoutLineEndAndOverlapsLoad) {
    Lines lines = CloneFileLines(source_);
    lines.push_back("000002ABCD");  // overwrites the first two bytes
    std::string text = JoinLines(lines);
    // Removes the two characters of the final line end, so the file ends straight after "ABCD".
    text.resize(text.size() - 2);
    cmcEeprom image;
    ASSERT_EQ(Load(text, image), FileErr::None);
    EXPECT_EQ(image.GetByte(0), 0xAB);
    EXPECT_EQ(image.GetByte(1), 0xCD);
    EXPECT_EQ(image.GetByte(2), source_.GetByte(2));
}

TEST_F(CloneFile, UnreadablePathsAreFileOpenWithTheirMessage) {
    cmcEeprom image;
    cmcHcfFile file;
    file.SetImage(image);
    EXPECT_EQ(file.LoadImage(dir_.File("missing.hcf")), FileErr::FileOpen);
    // A directory opens as a path but cannot be read as a file, so it fails with FileOpen just
    // like a missing file.
    EXPECT_EQ(file.LoadImage(dir_.Path()), FileErr::FileOpen);
    ASSERT_EQ(ui_.Boxes().size(), 2u);
    EXPECT_EQ(ui_.Boxes()[0].title, "Title");
    // The box names the file and the system's cause.
    EXPECT_EQ(ui_.Boxes()[0].text,
              "Head\n\n'" + dir_.File("missing.hcf") + "': No such file or directory.\n\nOpen");
    EXPECT_EQ(ui_.Boxes()[1].text, "Head\n\n'" + dir_.Path() + "': Is a directory.\n\nOpen");
    EXPECT_EQ(ui_.Boxes()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(ui_.Boxes()[0].buttons, MsgButtons::Ok);
}

// Every saved line ends in CR LF, so getline leaves a '\r' at the end to check and remove. There
// are 515 lines: header, comment, map revision and 512 data lines. Each data line is 6 + 32 = 38
// characters of upper-case hex.
TEST_F(CloneFile, SavedLayout) {
    std::string path = dir_.File("out.hcf");
    ASSERT_EQ(SaveCloneFile(path, source_), FileErr::None);
    const std::string text = test::ReadFile(path);
    std::istringstream in(text);
    Lines lines;
    for (std::string l; std::getline(in, l);) {
        ASSERT_FALSE(l.empty());
        ASSERT_EQ(l.back(), '\r');
        l.pop_back();
        lines.push_back(l);
    }
    ASSERT_EQ(lines.size(), 515u);
    EXPECT_EQ(lines[0], "24570000");
    EXPECT_EQ(lines[1], "#Comment=" + cmcHcfFile::CommentFromImage(source_));
    EXPECT_EQ(lines[2], "#MapRev=5");
    EXPECT_EQ(lines[3].substr(0, 6), "000010");
    EXPECT_EQ(lines[4].substr(0, 6), "001010");
    EXPECT_EQ(lines[514].substr(0, 6), "1FF010");
    for (size_t i = 3; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].size(), 38u) << i;
        ASSERT_EQ(lines[i].find_first_of("abcdef"), std::string::npos) << i;
    }
    cmcEeprom back(kImageSize);
    // Reopening the saved file must give back source_ exactly.
    ASSERT_EQ(OpenCloneFile(path, back), FileErr::None);
    EXPECT_TRUE(back.Equals(source_));
}

TEST_F(CloneFile, LinesAlignToLineBytesAndRangesEndAtABadPair) {
    cmcHcfFile file;
    file.SetImage(source_);
    file.SetModelCode(kModelCode);
    file.SetMapRev(5);
    std::string path = dir_.File("part.hcf");
    // Lines stop at 16-byte boundaries: 0x0005–0x0024 becomes 11 bytes at 0005, 16 at 0010 and 5
    // at 0020. The pair 0x0200–0x01FF ends before it starts, and nothing is written for it or for
    // the 0x0300 pair after it.
    ASSERT_EQ(file.SaveImage(path, {{0x0005, 0x0024}, {0x0100, 0x0103}, {0x0200, 0x01FF}, {0x0300, 0x0300}}),
              FileErr::None);
    std::istringstream in(test::ReadFile(path));
    Lines heads;
    for (std::string l; std::getline(in, l);) heads.push_back(l.substr(0, 6));
    EXPECT_EQ(heads, (Lines{"245700", "#Comme", "#MapRe", "00050B", "001010", "002005", "010004"}));
}

TEST_F(CloneFile, CommentIsBuiltFromTheCommentFields) {
    cmcEeprom image(kImageSize);
    // The literal is split because "\x01C" would be read as a single escape. The unprintable byte
    // between B and C comes out as a space. The trailing blanks and the 0xFF byte in the second
    // field do not appear.
    const char field1[] =
        "AB\x01"
        "C            ";
    const char field2[] = "DEF  \xFF          ";
    image.WriteBlock(0x0240, reinterpret_cast<const std::uint8_t*>(field1), 16);
    image.WriteBlock(0x0250, reinterpret_cast<const std::uint8_t*>(field2), 16);
    EXPECT_EQ(cmcHcfFile::CommentFromImage(image), "AB CDEF");
    // Saved and reloaded, a comment never breaks the file.
    cmcHcfFile file;
    file.SetImage(source_);
    file.SetModelCode(kModelCode);
    file.SetMapRev(5);
    // A comment holding CR LF must be written in a form that still reads back as a valid file.
    file.SetComment("two\r\nlines");
    std::string path = dir_.File("c.hcf");
    ASSERT_EQ(file.SaveImage(path, {{0, kImageSize - 1}}), FileErr::None);
    cmcEeprom back(kImageSize);
    EXPECT_EQ(OpenCloneFile(path, back), FileErr::None);
}

// A failed save must never cost the user the file they already had.
TEST_F(CloneFile, FailedSaveKeepsTheOldFile) {
    const std::string path = dir_.Write("keep.hcf", "old contents");
    auto folderEntries = [this] {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(dir_.Path())) n += e.is_regular_file();
        return n;
    };

    // The disk fills up mid-write: a file size limit makes the writes fail.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    FileErr full = SaveCloneFile(path, source_);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(full, FileErr::FileAccess);
    EXPECT_EQ(test::ReadFile(path), "old contents");
    // Only keep.hcf is a regular file here; sub.hcf is still to come and will be a directory. One
    // entry means no temporary file was left behind.
    EXPECT_EQ(folderEntries(), 1);  // no temporary file left behind

    // A folder in place of the file, and a folder that does not exist.
    std::filesystem::create_directory(dir_.File("sub.hcf"));
    EXPECT_EQ(SaveCloneFile(dir_.File("sub.hcf"), source_), FileErr::FileOpen);
    EXPECT_EQ(SaveCloneFile(dir_.File("nowhere/x.hcf"), source_), FileErr::FileOpen);
    // The boxes come from the full disk, the directory path and the missing folder, in that order.
    // The first must name the file and end with the Access text.
    ASSERT_EQ(ui_.Boxes().size(), 3u);
    EXPECT_EQ(ui_.Boxes()[0].text.rfind("Head\n\n'" + path + "'", 0), 0u) << ui_.Boxes()[0].text;
    EXPECT_NE(ui_.Boxes()[0].text.find("\n\nAccess"), std::string::npos);
    EXPECT_EQ(ui_.Boxes()[2].text,
              "Head\n\n'" + dir_.File("nowhere/x.hcf") + "': No such file or directory.\n\nOpen");

    // A successful save replaces the file and keeps its permissions.
    chmod(path.c_str(), 0640);
    ASSERT_EQ(SaveCloneFile(path, source_), FileErr::None);
    struct stat st {};
    stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(folderEntries(), 1);
}

TEST_F(CloneFile, ReadOnlyFolderGivesFileOpen) {
    // Root ignores folder permissions, so the save would succeed and the test could not check
    // anything.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    std::filesystem::create_directory(dir_.File("ro"));
    const std::string path = dir_.Write("ro/keep.hcf", "old");
    chmod(dir_.File("ro").c_str(), 0555);
    EXPECT_EQ(SaveCloneFile(path, source_), FileErr::FileOpen);
    EXPECT_EQ(test::ReadFile(path), "old");
}

// CheckSignature returns true when it refuses an image, and source_ passes in maker mode. Some
// bytes are refused in both modes, some only in maker mode, and 0x0089 in neither. A 16-byte image
// is always refused.
TEST_F(CloneFile, SignatureCheck) {
    struct Case {
        int address;
        std::uint8_t value;
        bool refusedWithoutMaker;
        bool refusedWithMaker;
    } cases[] = {
        {0x0000, 0x24, true, true}, {0x0001, 0x00, true, true},   {0x0002, 0x02, true, true},
        {0x0088, 0x04, true, true}, {0x0DB9, 0x01, true, true},   {0x0080, 'z', false, true},
        {0x0087, 'C', false, true}, {0x0089, 0xFF, false, false},
    };
    EXPECT_FALSE(cmcHcfFile::CheckSignature(source_, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        cmcEeprom image;
        image.Assign(source_);
        image.SetByte(c.address, c.value);
        EXPECT_EQ(cmcHcfFile::CheckSignature(image, false), c.refusedWithoutMaker);
        EXPECT_EQ(cmcHcfFile::CheckSignature(image, true), c.refusedWithMaker);
    }
    EXPECT_TRUE(cmcHcfFile::CheckSignature(cmcEeprom(16), false));
}

// The byte at 0x112F is refused from 3 upward when the lockout text is 1. The second fixture sets
// it to 0, and then the same image passes.
TEST_F(CloneFile, NewerCheckFollowsTheLockoutText) {
    cmcEeprom image;
    image.Assign(source_);
    image.SetByte(0x112F, 2);
    EXPECT_FALSE(cmcHcfFile::CheckNewer(image));
    image.SetByte(0x112F, 3);
    EXPECT_TRUE(cmcHcfFile::CheckNewer(image));
    test::OverlayFixture noLockout("#GI_Sys_LockoutNewerData\n0\n#End_Of_Ovl\n");
    EXPECT_FALSE(cmcHcfFile::CheckNewer(image));
}

// A foreign image (Data) and a newer one (Newer) are refused after reading. The target's 0x11 fill
// must survive, and exactly one box names the file.
TEST_F(CloneFile, OpenRefusesForeignAndNewerImagesAndKeepsTheImage) {
    struct Case {
        int address;
        std::uint8_t value;
        FileErr expected;
        const char* text;
    } cases[] = {{0x0000, 0x00, FileErr::Data, "Data"}, {0x112F, 0x03, FileErr::Newer, "Newer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cmcEeprom bad;
        bad.Assign(source_);
        bad.SetByte(c.address, c.value);
        std::string path = dir_.Write("bad.hcf", JoinLines(CloneFileLines(bad)));
        cmcEeprom image(kImageSize);
        image.Fill(0x11);
        ui_.Clear();
        EXPECT_EQ(OpenCloneFile(path, image), c.expected);
        EXPECT_EQ(image.GetByte(0), 0x11);
        EXPECT_EQ(image.GetByte(0x112F), 0x11);
        ASSERT_EQ(ui_.Boxes().size(), 1u);
        EXPECT_EQ(ui_.Boxes()[0].text, "Head\n\n'" + path + "'\n\n" + c.text);  // the file is named
    }
}

}  // namespace
}  // namespace klr
