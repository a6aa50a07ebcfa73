// A maker-mode write from the command line checks whose identity and alignment it overwrites: a
// radio whose own block differs from the file's keeps it unless the user says otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "image/clone_file.h"
#include "shell/file_open.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/radio_sim.h"
#include "tests/support/temp_dir.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

using test::RunProgram;

constexpr int kMakerFlags = 11;  // bit 2: the PLL reference

struct MakerWriteCase {
    const char* name;
    bool sameAlignment;
    std::vector<std::string> options;
    int status;
    bool radioTakesFile;
    bool asked;
};

class CliMakerWrite : public ::testing::TestWithParam<MakerWriteCase> {
protected:
    CliMakerWrite() {
        cmcGTex::SetCurrent(&overlay);
        setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
    }
    ~CliMakerWrite() override {
        cmcGTex::SetCurrent(nullptr);
        unsetenv("XDG_DATA_HOME");
    }
    std::string Save(const char* name, const cmcEeprom& image) {
        return dir.Write(name, test::JoinLines(test::CloneFileLines(image)));
    }
    cmcGTex overlay{test::BinDir() + "KLR52M.OVL"};
    test::TempDir dir;
};

TEST_P(CliMakerWrite, OverwritesTheRadiosAlignmentOnlyWhenToldTo) {
    const MakerWriteCase& c = GetParam();
    // The model's initial image: data without warnings, which a write takes.
    cmcEeprom radio(kImageSize), file;
    ASSERT_EQ(LoadCloneFile(test::BinDir() + "KLR52M_MPT.hcf", radio), FileErr::None);
    // The other PLL reference, with the two bytes that go with it, as a radio holds them.
    radio.SetByte(kMakerFlags, radio.GetByte(kMakerFlags) | 0x04);
    radio.SetByte(0x0013, 0x39);
    radio.SetByte(0x0014, 0x3F);
    file.Assign(radio);
    file.SetByte(0x0240, 'F');
    if (!c.sameAlignment) {
        file.SetByte(kMakerFlags, radio.GetByte(kMakerFlags) & ~0x04);
        file.SetByte(0x0013, 0x3B);
        file.SetByte(0x0014, 0x41);
    }
    const std::string radioPath = Save("radio.hcf", radio);
    const std::string filePath = Save("file.hcf", file);
    const std::string saved = dir.File("written.hcf");
    test::RadioSim sim({"--image", radioPath, "--save", saved});
    ASSERT_TRUE(sim.Running());

    std::vector<std::string> args = {"--maker", "write", filePath, "--yes", "--device", sim.Path()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    auto run = RunProgram("klr52m-cli", args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // The question names what would change, the radio's value first.
    EXPECT_EQ(run.err.find("differ from those in the data to be written") != std::string::npos, c.asked)
        << run.err;
    if (c.asked) { EXPECT_NE(run.err.find("->"), std::string::npos) << run.err; }

    cmcEeprom after(kImageSize);
    ASSERT_EQ(LoadCloneFile(c.radioTakesFile ? saved : radioPath, after), FileErr::None);
    EXPECT_TRUE(after.Equals(c.radioTakesFile ? file : radio));
    if (!c.radioTakesFile) {
        EXPECT_NE(run.err.find("--overwrite-alignment"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(saved)) << "nothing was written";
    }
}

const MakerWriteCase kMakerWrites[] = {
    {"differing_alignment_kept_without_a_terminal", false, {}, 75, false, true},
    {"differing_alignment_answered_no", false, {"--answer", "cancel"}, 75, false, true},
    {"differing_alignment_overwritten_when_told", false, {"--overwrite-alignment"}, 0, true, false},
    {"same_alignment_written_unasked", true, {}, 0, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, CliMakerWrite, ::testing::ValuesIn(kMakerWrites),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klr
