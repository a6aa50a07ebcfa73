// klr52m-cli transfers that never throw data away: a read whose output file cannot be written
// is kept in the recovery folder, and Ctrl-C or SIGTERM stops a paced transfer at once with
// status 130, no partial file and a radio the next identify reaches.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "image/clone_file.h"
#include "shell/file_open.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/radio_sim.h"
#include "tests/support/temp_dir.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

using test::RadioSim;
using test::RunProgram;

class CliTransfer : public ::testing::Test {
protected:
    // The overlay is a member, so it is made current for each test and cleared in TearDown;
    // otherwise the current pointer would outlive this fixture and point at a destroyed object.
    void SetUp() override { cmcGTex::SetCurrent(&overlay); }
    void TearDown() override {
        cmcGTex::SetCurrent(nullptr);
        // A test body, not SetUp, sets XDG_DATA_HOME, so it is cleared here to keep one test's
        // recovery folder from reaching later tests in the same process.
        unsetenv("XDG_DATA_HOME");
    }
    // The model's default image with a mark of its own, as the radio's memory.
    std::string RadioImage() {
        cmcEeprom image(kImageSize);
        EXPECT_EQ(LoadCloneFile(test::BinDir() + "KLR52M_MPT.hcf", image), FileErr::None);
        // The 'R' makes the radio's memory differ from the default file, so a file equal to it can
        // only have come from the radio.
        image.SetByte(0x0240, 'R');
        return dir.Write("radio.hcf", test::JoinLines(test::CloneFileLines(image)));
    }
    // The error code turns a missing folder into an empty list instead of an exception; the size
    // checks then report it as a failure.
    std::vector<std::string> Files(const std::string& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            names.push_back(e.path().filename());
        return names;
    }

    cmcGTex overlay{test::BinDir() + "KLR52M.OVL"};
    test::TempDir dir;
};

TEST_F(CliTransfer, ReadIntoAnUnwritableFileIsKeptInTheRecoveryFolder) {
    const std::string radio = RadioImage();
    RadioSim sim({"--image", radio});
    ASSERT_TRUE(sim.Running());
    // The recovery folder is built under XDG_DATA_HOME, which ends up as dir/klr52m/recovered,
    // never the user's own data folder.
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    // The parent folder is never created, so the output cannot be opened even though the radio has
    // sent the whole image.
    const std::string out = dir.File("no-such-folder/read.hcf");
    auto run = RunProgram("klr52m-cli", {"read", "-o", out, "--device", sim.Path()});
    EXPECT_EQ(run.status, 73) << run.err;
    EXPECT_NE(run.err.find(out + ": No such file or directory"), std::string::npos) << run.err;

    const std::string folder = dir.File("klr52m/recovered");
    std::vector<std::string> kept = Files(folder);
    ASSERT_EQ(kept.size(), 1u);
    // A prefix test: the kept name must start with "read-"; the rest of the name is not checked.
    EXPECT_EQ(kept[0].rfind("read-", 0), 0u) << kept[0];
    EXPECT_NE(run.err.find(folder + "/" + kept[0]), std::string::npos)
        << "the message says where: " << run.err;
    cmcEeprom expected(kImageSize), got(kImageSize);
    ASSERT_EQ(LoadCloneFile(radio, expected), FileErr::None);
    ASSERT_EQ(LoadCloneFile(folder + "/" + kept[0], got), FileErr::None);
    EXPECT_TRUE(got.Equals(expected));
}

struct StopCase {
    const char* name;
    const char* command;  // read or write
    int signal;
    const char* said;  // the radio's state, part of the message
};

class StoppedTransfer : public CliTransfer, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppedTransfer, EndsAt130WithNoPartialFileAndTheNextIdentifyWorks) {
    const StopCase& c = GetParam();
    const std::string radio = RadioImage();
    // --pace slows the radio so there is time to send the signal while the transfer is still
    // running; --save gives a write somewhere to land.
    RadioSim sim({"--image", radio, "--save", dir.File("saved.hcf"), "--pace", "--verbose"});
    ASSERT_TRUE(sim.Running());
    // The work folder holds nothing but the read's output path, so any file left there, whether
    // final or temporary, shows up empty-check at the end.
    const std::string work = dir.File("work");
    std::filesystem::create_directory(work);
    const std::string out = work + "/read.hcf";
    const std::string errPath = dir.File("err.txt");
    const std::string exe = test::BinDir() + "klr52m-cli";
    const bool read = std::string(c.command) == "read";
    // The test forks the program itself because it needs the child's pid to signal it
    // mid-transfer, and it sends stderr to a file to read the message afterwards.
    pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen(errPath.c_str(), "w", stderr);
        if (read)
            ::execl(exe.c_str(), exe.c_str(), "read", "-o", out.c_str(), "--device", sim.Path().c_str(),
                    static_cast<char*>(nullptr));
        else
            ::execl(exe.c_str(), exe.c_str(), "write", radio.c_str(), "--yes", "--device", sim.Path().c_str(),
                    static_cast<char*>(nullptr));
        // Reached only if execl fails; _Exit leaves the copied test process without running its
        // exit handlers.
        std::_Exit(127);
    }
    // Stopped once the radio is well into the transfer.
    const std::string started = read ? "clone read" : "clone write";
    // Polls the radio's log about ten seconds in all, 1000 steps of 10 ms, for the transfer to
    // begin.
    for (int i = 0; i < 1000 && sim.Said().find(started) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(sim.Said().find(started), std::string::npos) << sim.Said();
    // The extra 400 ms puts the signal well inside the transfer rather than at its first frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ::kill(pid, c.signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string err = test::ReadFile(errPath);
    // The program must catch the signal and exit on its own; being killed by the signal fails
    // here.
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), 130) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_TRUE(Files(work).empty()) << "no partial or temporary file";

    // The same radio process is asked again, so a working identify shows that the stop left the
    // radio answering.
    auto id = RunProgram("klr52m-cli", {"identify", "--device", sim.Path()});
    EXPECT_EQ(id.status, 0) << id.err;
    EXPECT_NE(id.out.find("serial number:"), std::string::npos) << id.out;
}

const StopCase kStops[] = {
    {"ctrl_c_during_read", "read", SIGINT, "Nothing was saved"},
    {"sigterm_during_read", "read", SIGTERM, "Nothing was saved"},
    {"ctrl_c_during_write", "write", SIGINT, "partly written image: write it again"},
};

INSTANTIATE_TEST_SUITE_P(Signals, StoppedTransfer, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klr
