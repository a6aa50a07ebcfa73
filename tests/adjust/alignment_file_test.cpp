// Alignment files: written and read back whole; a file with a value missing, out of its range
// or not a number is refused with the key named, never half loaded.
#include "adjust/alignment_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace klr::test {
namespace {

// Sample gives each StoredValues entry one value: a signed entry gets minus its index, and any
// other entry gets 200 plus its index, wrapped into 0 to 255 (index 60 gives 260 % 256 = 4). So
// the "BpfT1=-8" check below holds only while BpfT1 is the ninth stored value.
AlignmentFile Sample() {
    AlignmentFile file{"2457", "0100", "2026-12-13 05:10:00", {}};
    for (std::size_t i = 0; i < StoredValues().size(); ++i)
        file.values.push_back(StoredValues()[i].isSigned ? -static_cast<int>(i)
                                                         : static_cast<int>(200 + i) % 256);
    return file;
}

TEST(AlignmentFile, SavedFileReadsBackTheSame) {
    TempDir dir;
    std::string error;
    const AlignmentFile saved = Sample();
    // On failure the error string carries the reason, and the assertion prints it.
    ASSERT_TRUE(SaveAlignment(dir.File("a.ini"), saved, error)) << error;
    const std::string text = ReadFile(dir.File("a.ini"));
    // The raw text is checked for key=value lines before anything is read back.
    EXPECT_NE(text.find("Model=2457"), std::string::npos);
    EXPECT_NE(text.find("BpfT1=-8"), std::string::npos);
    AlignmentFile loaded;
    ASSERT_TRUE(LoadAlignment(dir.File("a.ini"), loaded, error)) << error;
    EXPECT_EQ(loaded.model, "2457");
    EXPECT_EQ(loaded.subWord, "0100");
    EXPECT_EQ(loaded.date, saved.date);
    // The whole vector is compared, so the order and the count of values must both survive the
    // round trip.
    EXPECT_EQ(loaded.values, saved.values);
}

TEST(AlignmentFile, BadFilesAreRefusedNamingTheProblem) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(SaveAlignment(dir.File("good.ini"), Sample(), error));
    const std::string good = ReadFile(dir.File("good.ini"));
    // Each edit replaces the first occurrence in the good file, so every `from` must occur there.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Row {
        const char* name;
        std::string text;
        const char* message;
    };
    // The good text breaks five ways: renaming PowerL2 removes that key, -129 is one below the
    // signed range, "Sql=x" puts a letter before the number, and renaming Model leaves no model.
    const Row rows[] = {
        {"value missing", replaced("PowerL2=", "PowerL9="), "no valid value for PowerL2 (0 to 255)"},
        {"signed value out of range", replaced("BpfT1=-8", "BpfT1=-129"),
         "no valid value for BpfT1 (-128 to 127)"},
        {"not a number", replaced("Sql=", "Sql=x"), "no valid value for Sql"},
        {"no model", replaced("Model=2457", "Make=2457"), "is not an alignment file"},
        {"not INI at all", "just some text\n", "is not an alignment file"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string path = dir.Write("bad.ini", r.text);
        AlignmentFile file;
        // The error is cleared so that the find below sees only this load's message.
        error.clear();
        EXPECT_FALSE(LoadAlignment(path, file, error));
        EXPECT_NE(error.find(r.message), std::string::npos) << error;
        // Every refusal must also name the file it came from.
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    AlignmentFile file;
    EXPECT_FALSE(LoadAlignment(dir.File("missing.ini"), file, error));
    EXPECT_NE(error.find("missing.ini"), std::string::npos);
    // The folder does not exist, so the save fails and names the path.
    EXPECT_FALSE(SaveAlignment(dir.File("no/such/folder/a.ini"), Sample(), error));
    EXPECT_NE(error.find("no/such/folder/a.ini"), std::string::npos);
}

}  // namespace
}  // namespace klr::test
