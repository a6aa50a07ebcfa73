// klr52m-cli identify, read and write against the emulated radio over a real pseudo-terminal:
// exit status = the clone result code, the overlay's message on stderr, files left alone on
// failure.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "image/clone_file.h"
#include "link/clone_result.h"
#include "platform/pseudo_terminal.h"
#include "shell/backups.h"
#include "shell/file_open.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/radio_sim.h"
#include "tests/support/temp_dir.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

using test::RadioSim;
using test::RunProgram;

// Overlay texts the checks need (the newer-data lockout), from the built overlay.
class CloneEndToEnd : public ::testing::Test {
protected:
    // Each test's backups land in its own temp folder under data, which BackupFolder names.
    void SetUp() override {
        cmcGTex::SetCurrent(&overlay);
        // Backups of the writes go to the test's folder, never the user's.
        setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
    }
    void TearDown() override {
        cmcGTex::SetCurrent(nullptr);
        unsetenv("XDG_DATA_HOME");
    }
    std::string BackupFolder() const { return dir.File("data") + "/klr52m/backups"; }

    // The model's default image (clean for the warning check), changed as a case needs.
    std::string ImageFile(const std::string& name, void (*change)(cmcEeprom&) = nullptr) {
        // The change is a plain function pointer, so only lambdas without captures can be passed;
        // a failed load of the default image is reported but does not stop the test.
        cmcEeprom image(kImageSize);
        EXPECT_EQ(LoadCloneFile(test::BinDir() + "KLR52M_MPT.hcf", image), FileErr::None);
        if (change) change(image);
        return dir.Write(name, test::JoinLines(test::CloneFileLines(image)));
    }
    // The image is sized before loading because the tests declare it with the default constructor;
    // any load result other than None counts as false.
    bool Load(const std::string& path, cmcEeprom& image) {
        image.SetSize(kImageSize);
        return LoadCloneFile(path, image) == FileErr::None;
    }

    cmcGTex overlay{test::BinDir() + "KLR52M.OVL"};
    test::TempDir dir;
};

class BothSpeeds : public CloneEndToEnd, public ::testing::WithParamInterface<const char*> {};

TEST_P(BothSpeeds, IdentifyReadAndWriteRoundTrip) {
    std::string speed = GetParam();
    std::string radioFile = ImageFile("radio.hcf");
    std::string savedFile = dir.File("saved.hcf");
    RadioSim sim({"--image", radioFile, "--save", savedFile, "--verbose"});
    ASSERT_TRUE(sim.Running());

    // 0052A1F3 is the emulated radio's serial number, the same one the backup tests list by.
    auto id = RunProgram("klr52m-cli", {"identify", "--device", sim.Path(), "--speed", speed});
    EXPECT_EQ(id.status, 0) << id.err;
    EXPECT_NE(id.out.find("serial number: 0052A1F3"), std::string::npos) << id.out;

    std::string readFile = dir.File("read.hcf");
    auto rd = RunProgram("klr52m-cli", {"read", "-o", readFile, "--device", sim.Path(), "--speed", speed});
    ASSERT_EQ(rd.status, 0) << rd.err;
    cmcEeprom expected, got;
    ASSERT_TRUE(Load(radioFile, expected));
    ASSERT_TRUE(Load(readFile, got));
    EXPECT_TRUE(got.Equals(expected));

    // Write back an edited image: everything from 0x0080 on goes to the radio, the first 128
    // bytes stay the radio's own.
    std::string edited = ImageFile("edited.hcf", [](cmcEeprom& image) {
        image.SetByte(0x0010, image.GetByte(0x0010) ^ 0x01);
        image.SetByte(0x0240, 'Q');
        image.SetByte(0x025F, 'Z');
    });
    auto wr = RunProgram("klr52m-cli",
                         {"write", edited, "--yes", "--device", sim.Path(), "--speed", speed, "--yes"});
    ASSERT_EQ(wr.status, 0) << wr.err;
    // Stop returns what the radio logged under --verbose; "high" must give 38400 and "normal"
    // 9600.
    std::string said = sim.Stop();
    EXPECT_NE(said.find(speed == "high" ? "clone write at 38400" : "clone write at 9600"), std::string::npos)
        << said;
    cmcEeprom saved;
    ASSERT_TRUE(Load(savedFile, saved));
    EXPECT_EQ(saved.GetByte(0x0010), expected.GetByte(0x0010));
    EXPECT_EQ(saved.GetByte(0x0240), 'Q');
    EXPECT_EQ(saved.GetByte(0x025F), 'Z');
}

INSTANTIATE_TEST_SUITE_P(Speeds, BothSpeeds, ::testing::Values("high", "normal"));

TEST_F(CloneEndToEnd, MakerWriteSendsTheWholeImageAndPacedIdentifyWorks) {
    std::string savedFile = dir.File("saved.hcf");
    // No --image, so the radio starts from its own image; the paced radio only checks identify at
    // the slow pace.
    RadioSim sim({"--save", savedFile, "--pace"});
    ASSERT_TRUE(sim.Running());
    auto id = RunProgram("klr52m-cli", {"identify", "--device", sim.Path()});
    EXPECT_EQ(id.status, 0) << id.err;
    // The first radio is stopped before a fast one is started on the same saved file.
    sim.Stop();

    RadioSim fast({"--save", savedFile});
    std::string edited = ImageFile(
        "edited.hcf", [](cmcEeprom& image) { image.SetByte(0x0010, image.GetByte(0x0010) ^ 0x01); });
    cmcEeprom want;
    ASSERT_TRUE(Load(edited, want));
    // A maker write with --overwrite-alignment sends the whole image, so the flip at 0x0010, which
    // a normal write leaves out, must arrive.
    auto wr = RunProgram("klr52m-cli", {"--maker", "write", edited, "--device", fast.Path(), "--yes",
                                        "--overwrite-alignment"});
    ASSERT_EQ(wr.status, 0) << wr.err;
    fast.Stop();
    cmcEeprom saved;
    ASSERT_TRUE(Load(savedFile, saved));
    EXPECT_EQ(saved.GetByte(0x0010), want.GetByte(0x0010));
}

struct FaultCase {
    const char* name;
    // The first entry may be a pseudo argument, "image:unsigned" or "image:newer", that the test
    // swaps for --image and a file of its own.
    std::vector<std::string> sim;  // radio faults
    const char* command;           // identify, read or write
    int status;
    const char* message;  // part of the headline on stderr
};

class Faults : public CloneEndToEnd, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Faults, EndWithTheirCodeAndMessageAndLeaveFilesAlone) {
    const FaultCase& c = GetParam();
    std::vector<std::string> simArgs = c.sim;
    // The "image:unsigned" case gives the radio an image whose byte 0 is 0x24, and the
    // "image:newer" case one whose byte 0x112F is 3; every other case passes its arguments through
    // unchanged.
    if (!simArgs.empty() && simArgs[0] == "image:unsigned") {
        simArgs[0] = "--image";
        simArgs.insert(simArgs.begin() + 1, ImageFile("radio.hcf", [](cmcEeprom& i) { i.SetByte(0, 0x24); }));
    } else if (!simArgs.empty() && simArgs[0] == "image:newer") {
        simArgs[0] = "--image";
        simArgs.insert(simArgs.begin() + 1,
                       ImageFile("radio.hcf", [](cmcEeprom& i) { i.SetByte(0x112F, 3); }));
    }
    RadioSim sim(simArgs);
    ASSERT_TRUE(sim.Running());
    std::string out = dir.File("out.hcf");
    // The input file is made for every case but only a write reads it; its text is kept so the
    // test can show that the program never rewrites it.
    std::string in = ImageFile("in.hcf");
    std::string before = test::ReadFile(in);
    std::vector<std::string> args = {c.command, "--device", sim.Path(), "--speed", "high"};
    if (std::string(c.command) == "read") args.insert(args.end(), {"-o", out});
    // The write's own failures: the backup read before it has tests of its own.
    if (std::string(c.command) == "write") args.insert(args.end(), {in, "--yes", "--no-backup"});
    auto run = RunProgram("klr52m-cli", args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Only a read names this path, so the check shows that a failed read leaves no output file and
    // that the other commands make none.
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(test::ReadFile(in), before);
}

// Each row pairs a radio fault with a command, the exit status expected and a fragment of the
// stderr headline; several faults share a status and message, so only the radio flag tells them
// apart.
const FaultCase kFaults[] = {
    {"silent_radio", {"--silent"}, "identify", 5, "stopped answering"},
    {"answer_with_wrong_command", {"--wrong-command"}, "identify", 6, "could not be understood"},
    {"wrong_model_word", {"--wrong-model"}, "identify", 11, "did not identify itself"},
    {"short_information_block", {"--short-info"}, "identify", 11, "did not identify itself"},
    {"byte_35_not_5", {"--byte35", "4"}, "identify", 14, "not a compatible model"},
    {"stall_mid_read", {"--stall-after", "100"}, "read", 5, "stopped answering"},
    {"cable_pulled_mid_read", {"--hang-up-after", "60"}, "read", 5, "stopped answering"},
    {"bad_checksum", {"--bad-checksum", "7"}, "read", 6, "could not be understood"},
    {"lower_case_hex", {"--lower-case"}, "read", 6, "could not be understood"},
    {"frame_overflow", {"--overflow", "3"}, "read", 6, "could not be understood"},
    {"stray_fe_inside_a_frame", {"--stray-fe", "5"}, "read", 6, "could not be understood"},
    {"wrong_end_count", {"--wrong-end-count"}, "read", 7, "different number of data blocks"},
    {"gap_in_addresses", {"--repeat", "9"}, "read", 8, "Not all of the radio's memory"},
    {"address_out_of_range", {"--out-of-range", "20"}, "read", 9, "outside the requested range"},
    // A radio that never stops sending valid frames: the addresses coming round, or more frames
    // than the range holds, end the read instead of restarting its time-out for ever.
    {"endless_radio_addresses_come_round", {"--endless"}, "read", 6, "could not be understood"},
    {"endless_radio_repeats_its_last_frame",
     {"--endless-last"},
     "read",
     7,
     "different number of data blocks"},
    {"foreign_signature", {"image:unsigned"}, "read", 15, "not valid TR-R52M data"},
    {"newer_data", {"image:newer"}, "read", 16, "newer version"},
    {"refused_write", {"--refuse-write"}, "write", 10, "did not accept"},
    {"cable_pulled_mid_write", {"--hang-up-after", "30"}, "write", 17, "did not take the data"},
};

INSTANTIATE_TEST_SUITE_P(Radio, Faults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloneEndToEnd, AWriteKeepsTheRadiosImageAsABackupAndReadsItBack) {
    // The radio holds 'P' and the edited file 'Q' at 0x0240, so the backup is told apart from the
    // data written.
    std::string radioFile = ImageFile("radio.hcf", [](cmcEeprom& image) { image.SetByte(0x0240, 'P'); });
    RadioSim sim({"--image", radioFile, "--save", dir.File("saved.hcf")});
    ASSERT_TRUE(sim.Running());
    std::string edited = ImageFile("edited.hcf", [](cmcEeprom& image) { image.SetByte(0x0240, 'Q'); });
    auto wr = RunProgram("klr52m-cli", {"write", edited, "--yes", "--device", sim.Path()});
    ASSERT_EQ(wr.status, 0) << wr.err;
    // One write without --no-backup keeps exactly one backup for this radio's serial.
    std::vector<std::string> backups = ListBackups(BackupFolder(), "0052A1F3");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_NE(wr.out.find("backup of the radio's data: " + backups[0]), std::string::npos) << wr.out;
    EXPECT_NE(wr.out.find("read it back unchanged"), std::string::npos) << wr.out;
    // Byte for byte what the radio held before, not conformed.
    cmcEeprom before, backup;
    ASSERT_TRUE(Load(radioFile, before));
    ASSERT_TRUE(Load(backups[0], backup));
    EXPECT_TRUE(backup.Equals(before));

    // --no-backup writes without one.
    auto plain = RunProgram("klr52m-cli",
                            {"write", edited, "--yes", "--device", sim.Path(), "--no-backup", "--no-verify"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.find("backup"), std::string::npos) << plain.out;
    EXPECT_EQ(ListBackups(BackupFolder(), "0052A1F3").size(), 1u);
}

TEST_F(CloneEndToEnd, RestoreWritesABackupBackIntoItsOwnRadioOnly) {
    // The radio holds a selective group our warning check dislikes: its backup restores anyway.
    std::string radioFile = ImageFile("radio.hcf", [](cmcEeprom& image) {
        // Sets 0x1135 and zeroes the 16 bytes from 0x09BC + 12 = 0x09C8 through 0x09D7, giving the
        // data the check at 361 rejects with status 1.
        image.SetByte(0x1135, 'P');
        for (int k = 0; k < 16; ++k) image.SetByte(0x09BC + 12 + k, 0x00);
    });
    ASSERT_EQ(RunProgram("klr52m-cli", {"check", radioFile}).status, 1);
    std::string savedFile = dir.File("saved.hcf");
    RadioSim sim({"--image", radioFile, "--save", savedFile});
    ASSERT_TRUE(sim.Running());
    std::string edited = ImageFile("edited.hcf", [](cmcEeprom& image) { image.SetByte(0x1135, 'Q'); });
    // No --no-backup, so this write keeps the radio's flagged image as a backup.
    ASSERT_EQ(
        RunProgram("klr52m-cli", {"write", edited, "--yes", "--device", sim.Path(), "--no-verify"}).status,
        0);
    std::vector<std::string> backups = ListBackups(BackupFolder(), "0052A1F3");
    ASSERT_EQ(backups.size(), 1u);

    // The flagged backup restores and the radio ends up with the original image, so restore does
    // not stop on the warnings that stop a write.
    auto restore = RunProgram("klr52m-cli", {"restore", backups[0], "--device", sim.Path(), "--no-backup"});
    ASSERT_EQ(restore.status, 0) << restore.err;
    cmcEeprom before, now;
    ASSERT_TRUE(Load(radioFile, before));
    ASSERT_TRUE(Load(savedFile, now));
    EXPECT_TRUE(now.Equals(before));

    // Another radio's backup is refused before anything is written, unless told.
    std::string other = dir.File("20260101-120000-00000001.hcf");
    std::filesystem::copy_file(backups[0], other);
    auto refused = RunProgram("klr52m-cli", {"restore", other, "--device", sim.Path(), "--no-backup"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("not the radio the data came from"), std::string::npos) << refused.err;
    EXPECT_EQ(RunProgram("klr52m-cli", {"restore", other, "--device", sim.Path(), "--other-radio"}).status,
              0);
}

TEST_F(CloneEndToEnd, VerifyCatchesAByteTheRadioStoredWrongly) {
    std::string radioFile = ImageFile("radio.hcf");
    // --wrong-byte makes the radio store a different byte at 0x1135, so the read-back after the
    // write differs there.
    RadioSim sim({"--image", radioFile, "--save", dir.File("saved.hcf"), "--wrong-byte", "0x1135"});
    ASSERT_TRUE(sim.Running());
    std::string edited = ImageFile("edited.hcf", [](cmcEeprom& image) { image.SetByte(0x1135, 'Q'); });
    auto wr = RunProgram("klr52m-cli", {"write", edited, "--yes", "--device", sim.Path()});
    EXPECT_EQ(wr.status, 76) << wr.err;
    EXPECT_NE(wr.err.find("verify failed: the radio holds other data than was written at 0x1135"),
              std::string::npos)
        << wr.err;
    // The cell the byte belongs to is named: the opening text starts at 0x1135.
    EXPECT_NE(wr.err.find("Opening text"), std::string::npos) << wr.err;
    // Without the verify the same write reports success.
    EXPECT_EQ(
        RunProgram("klr52m-cli", {"write", edited, "--yes", "--device", sim.Path(), "--no-verify"}).status,
        0);
}

TEST_F(CloneEndToEnd, AStallDuringTheBackupLeavesTheRadioUnwritten) {
    std::string radioFile = ImageFile("radio.hcf");
    std::string savedFile = dir.File("saved.hcf");
    // The stall stops the backup read that comes first, so the radio must log no write, save
    // nothing and leave no backup.
    RadioSim sim({"--image", radioFile, "--save", savedFile, "--stall-after", "100", "--verbose"});
    ASSERT_TRUE(sim.Running());
    std::string edited = ImageFile("edited.hcf", [](cmcEeprom& image) { image.SetByte(0x0240, 'Q'); });
    auto wr = RunProgram("klr52m-cli", {"write", edited, "--yes", "--device", sim.Path()});
    EXPECT_EQ(wr.status, static_cast<int>(CloneCode::TimeOut)) << wr.err;
    EXPECT_NE(wr.err.find("nothing written"), std::string::npos) << wr.err;
    std::string said = sim.Stop();
    EXPECT_EQ(said.find("written"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(savedFile));
    EXPECT_TRUE(ListBackups(BackupFolder(), "0052A1F3").empty());
}

TEST_F(CloneEndToEnd, LineNoiseBetweenFramesIsIgnored) {
    // Comments in the image make the frames after the noise carry bytes of their own.
    std::string radioFile = ImageFile("radio.hcf", [](cmcEeprom& i) {
        // Each byte gets a letter from its address; for example 0x0240 is 576, 576 % 26 = 4, so it
        // holds 'E'.
        for (int a = 0x0240; a < 0x0260; ++a) i.SetByte(a, static_cast<std::uint8_t>('A' + a % 26));
    });
    RadioSim sim({"--image", radioFile, "--noise", "4"});
    ASSERT_TRUE(sim.Running());
    std::string readFile = dir.File("read.hcf");
    auto rd = RunProgram("klr52m-cli", {"read", "-o", readFile, "--device", sim.Path()});
    ASSERT_EQ(rd.status, 0) << rd.err;
    cmcEeprom expected, got;
    ASSERT_TRUE(Load(radioFile, expected));
    ASSERT_TRUE(Load(readFile, got));
    EXPECT_TRUE(got.Equals(expected));
}

TEST_F(CloneEndToEnd, CancelledWriteLeavesTheRadioAlone) {
    std::string savedFile = dir.File("saved.hcf");
    RadioSim sim({"--save", savedFile, "--verbose"});
    ASSERT_TRUE(sim.Running());
    auto wr = RunProgram("klr52m-cli",
                         {"--answer", "cancel", "write", ImageFile("in.hcf"), "--device", sim.Path()});
    EXPECT_EQ(wr.status, 75) << wr.err;
    EXPECT_EQ(sim.Stop().find("clone write"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(savedFile));
}

TEST_F(CloneEndToEnd, WarningsInTheDataStopTheWriteBeforeTheRadioIsTouched) {
    std::string savedFile = dir.File("saved.hcf");
    RadioSim sim({"--save", savedFile, "--verbose"});
    ASSERT_TRUE(sim.Running());
    std::string bad = ImageFile("bad.hcf", [](cmcEeprom& image) {
        // Sets 512 bytes, 0x0E80 through 0x107F; the write has no --yes and ends with status 1
        // before even identifying the radio.
        for (int a = 0x0E80; a < 0x1080; ++a) image.SetByte(a, 0xFF);  // call options out of range
    });
    auto wr = RunProgram("klr52m-cli", {"write", bad, "--device", sim.Path()});
    EXPECT_EQ(wr.status, 1) << wr.err;
    EXPECT_NE(wr.err.find("warning: Call Options\n"), std::string::npos) << wr.err;
    EXPECT_EQ(sim.Stop().find("identify"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(savedFile));
}

TEST_F(CloneEndToEnd, ReadDrawsAProgressBarWithTheTimeLeftOnATerminal) {
    // At the line's own pace the read lasts long enough for an estimate.
    RadioSim sim({"--pace"});
    ASSERT_TRUE(sim.Running());
    // The child's stderr goes to the slave side so the program writes to a terminal, which this
    // test checks for a progress bar.
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.Open());
    std::string exe = test::BinDir() + "klr52m-cli", out = dir.File("read.hcf");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(terminal.Slave(), STDERR_FILENO);
        ::execl(exe.c_str(), exe.c_str(), "read", "-o", out.c_str(), "--device", sim.Path().c_str(),
                static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    std::string screen;
    int status = 0;
    // Reads the master side while the child runs so its output does not fill the terminal's
    // buffer; the 50 ms poll lets waitpid be checked again.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        pollfd p{terminal.Master(), POLLIN, 0};
        if (::poll(&p, 1, 50) > 0) {
            char buf[512];
            ssize_t n = ::read(terminal.Master(), buf, sizeof buf);
            if (n > 0) screen.append(buf, static_cast<std::size_t>(n));
        }
    }
    char buf[512];
    // Collects what is still buffered once the child has exited; the loop ends at the first read
    // that returns 0 or less.
    for (ssize_t n; (n = ::read(terminal.Master(), buf, sizeof buf)) > 0;)
        screen.append(buf, static_cast<std::size_t>(n));
    EXPECT_EQ(WEXITSTATUS(status), 0) << screen;
    EXPECT_NE(screen.find("[................................]   0%"), std::string::npos) << screen;
    std::size_t redraws = 0;
    // Each "\r[" is one redraw at the start of the line; at is moved past each match before the
    // next search.
    for (std::size_t at = 0; (at = screen.find("\r[", at)) != std::string::npos; ++at) ++redraws;
    EXPECT_GE(redraws, 4u) << screen;  // it moves on the way, not only at the ends
    EXPECT_NE(screen.find("[################################] 100%  0:00 left"), std::string::npos) << screen;
    // No time before the rate means something, then one on the way.
    EXPECT_NE(screen.find("[................................]   0%  estimating"), std::string::npos)
        << screen;
    // A bar part filled, at 1 to 99 percent with a time left, such as
    // "\r[########........................]  25%  0:12 left", which is 8 '#' and 24 '.' for a
    // width of 32.
    EXPECT_TRUE(std::regex_search(screen, std::regex(R"(\r\[#+\.+\] +[1-9][0-9]?%  [0-9]+:[0-9]{2} left)")))
        << screen;
}

TEST_F(CloneEndToEnd, PortThatDoesNotExistNamesThePortAndTheFix) {
    // The device path does not exist; the message must name both it and the --port value, and say
    // there is no serial device.
    auto run = RunProgram("klr52m-cli", {"identify", "--device", dir.File("no-such-port"), "--port", "3"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no-such-port (--port 3) could not be opened"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no serial device"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace klr
