// Why a port would not open, as the user reads it: a port another process holds, a device without
// permission, a missing device or cable.
#include "platform/port_diagnosis.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "platform/pseudo_terminal.h"
#include "platform/serial_port.h"
#include "tests/support/serial_fixture.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

// A child process of the test that runs body, reports its text back as one line (line breaks
// become spaces), then waits to be let go.
class Child {
public:
    // report_ carries one line from the child to the parent. The parent holds the write end of
    // release_, so the child blocks until the destructor closes it. If a pipe or the fork fails,
    // pid_ stays -1 and the destructor does nothing.
    explicit Child(const std::function<std::string()>& body) {
        if (::pipe(report_) != 0 || ::pipe(release_) != 0) return;
        pid_ = ::fork();
        // Only the child takes this branch. body runs here, so whatever it changes (dropped root,
        // an open port) stays in the child.
        if (pid_ == 0) {
            ::close(report_[0]);
            ::close(release_[1]);  // else the wait below never sees the parent let go
            std::string line = body();
            // Report stops at the first newline, so any newline inside the body's text would cut
            // the report short.
            std::replace(line.begin(), line.end(), '\n', ' ');
            line += '\n';
            (void)!::write(report_[1], line.data(), line.size());
            // The child reads until the parent closes release_[1] and it sees end-of-file. Until
            // then the child, and anything it has open, stays alive while the parent tests.
            char c;
            (void)!::read(release_[0], &c, 1);
            ::_exit(0);
        }
        ::close(report_[1]);
        ::close(release_[0]);
    }
    // Closing the last write end of release_ lets the child's read return so it exits. waitpid
    // then reaps it, so the next test starts without it.
    ~Child() {
        if (pid_ <= 0) return;
        ::close(release_[1]);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    // Two copies would each close the same descriptors and wait on the same pid.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return pid_; }
    // Reads one byte at a time until a newline or end-of-file, and returns the text without the
    // newline. It blocks until the child has written.
    std::string Report() {
        std::string text;
        char c;
        while (::read(report_[0], &c, 1) == 1 && c != '\n') text += c;
        return text;
    }

private:
    pid_t pid_ = -1;
    int report_[2] = {-1, -1};
    int release_[2] = {-1, -1};
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The child opens the slave side and keeps it open. The parent's open of the same path must then
// fail with a message naming the path, the holder's pid and a kill command for it.
TEST(PortDiagnosis, APortAnotherProcessHoldsNamesThatProcess) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Open()) << pty.LastError();
    Child holder([&] {
        // static keeps the port from closing when the lambda returns, so it stays open while the
        // child waits to be let go.
        static SerialPort port;  // stays open until the child ends
        return port.Open(pty.SlavePath()) ? std::string("open") : port.LastError();
    });
    // Waiting for the report guarantees the port is already held before the parent tries to open
    // it.
    ASSERT_EQ(holder.Report(), "open");

    // The advisory lock binds root too, where the kernel's exclusive mode does not.
    SerialPort port;
    EXPECT_FALSE(port.Open(pty.SlavePath()));
    const std::string pid = std::to_string(holder.Pid());
    EXPECT_TRUE(Has(port.LastError(), pty.SlavePath() + " is in use by ")) << port.LastError();
    EXPECT_TRUE(Has(port.LastError(), "(pid " + pid + ")")) << port.LastError();
    EXPECT_TRUE(Has(port.LastError(), "kill " + pid)) << port.LastError();
}

// A non-root user owns its own pseudo-terminal, so a mode-0 file stands in for the device. Under
// root, the attempt is made by a child that has switched to uid and gid 65534.
TEST(PortDiagnosis, ADeviceWithoutPermissionNamesItsGroupAndTheWayIn) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Open()) << pty.LastError();
    std::string path = pty.SlavePath();
    test::TempDir dir;
    if (::getuid() != 0) {
        // A normal user owns its pseudo-terminal; a file without permission stands in.
        path = dir.Write("locked", "");
        ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    }
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The message is expected to name the group that owns the file, looked up here from its gid.
    const group* g = ::getgrgid(st.st_gid);
    ASSERT_NE(g, nullptr);
    const std::string groupName = g->gr_name;

    // Root opens everything: the attempt runs in a child that has given up root.
    Child user([&] {
        // Supplementary groups are cleared and the gid changed before the uid, because after
        // setuid a non-root process can no longer change its groups.
        if (::getuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return std::string("cannot drop root");
        }
        SerialPort port;
        return port.Open(path) ? std::string("opened") : port.LastError();
    });
    std::string message = user.Report();
    EXPECT_TRUE(Has(message, "No permission to open " + path)) << message;
    // A device whose group is root gets no advice to join a group; only the udev rule hint is
    // expected.
    if (groupName != "root") {
        EXPECT_TRUE(Has(message, "group '" + groupName + "'")) << message;
        EXPECT_TRUE(Has(message, "sudo usermod -aG " + groupName + " $USER")) << message;
        EXPECT_TRUE(Has(message, "new login")) << message;
    }
    EXPECT_TRUE(Has(message, "udev rule")) << message;
}

// A fixture with five ports and a dangling by-id link are each examined as ENOENT. Every case must
// be classed as Missing, and the description must list the ports there are. The window voice
// points to the menu, the command-line voice to --device and the ports command.
TEST(PortDiagnosis, AMissingDeviceListsThePortsThereAreInTheProgramsOwnWords) {
    test::FixtureSerialSystem machine = test::FiveSerialPorts();
    test::TempDir dir;
    const std::string dangling = dir.File("by-id-cable");
    // The link exists but its target does not, so the message must name both the link and where it
    // points.
    ASSERT_EQ(::symlink("/dev/ttyUSB77", dangling.c_str()), 0);

    struct Case {
        const char* name;
        std::string path;
        PortVoice voice;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"window",
         "/dev/ttyUSB9",
         PortVoice::Window,
         {"There is no serial device /dev/ttyUSB9",
          "/dev/ttyUSB0  FT232R USB UART  0403:6001  /dev/serial/by-id/", "/dev/ttyS4  pci exar_serial",
          "Port > Choose device", "Find my cable"}},
        {"command line",
         "/dev/ttyUSB9",
         PortVoice::CommandLine,
         {"There is no serial device /dev/ttyUSB9", "/dev/ttyACM0  Uno", "--device PATH",
          "klr52m-cli ports"}},
        {"unplugged cable",
         "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_XYZ-if00-port0",
         PortVoice::CommandLine,
         {"The cable /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_XYZ-if00-port0 is not plugged in",
          "/dev/ttyUSB10  CP2102"}},
        {"link to nowhere",
         dangling,
         PortVoice::Window,
         {dangling + " points to /dev/ttyUSB77, which is not there"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFailure f = ExamineOpenFailure(c.path, ENOENT, &machine);
        EXPECT_EQ(f.problem, PortProblem::Missing);
        const std::string text = DescribeOpenFailure(f, c.voice);
        for (const std::string& part : c.says) EXPECT_TRUE(Has(text, part)) << text;
        // Menu wording such as "Port >" must appear in the window voice and never in the
        // command-line voice.
        EXPECT_EQ(Has(text, "Port >"), c.voice == PortVoice::Window) << text;
    }

    // With the device list emptied, there is nothing to list, and the text says no serial device
    // is connected.
    machine.devices.clear();
    EXPECT_TRUE(
        Has(DescribeOpenFailure(ExamineOpenFailure("/dev/ttyUSB0", ENOENT, &machine), PortVoice::Window),
            "No serial device is connected"));
}

// The failures are built directly, without touching a device, so each PortProblem and its extra
// fields can be checked on their own. All cases use the command-line voice.
TEST(PortDiagnosis, EachCauseHasItsOwnAdvice) {
    struct Case {
        const char* name;
        OpenFailure failure;
        std::vector<std::string> says;
    };
    auto failure = [](PortProblem problem) {
        OpenFailure f;
        f.path = "/dev/ttyUSB0";
        f.problem = problem;
        return f;
    };
    // With a known holder, the text names it and its pid and suggests stopping the service. With
    // no holders, it only says another program has the device.
    OpenFailure modem = failure(PortProblem::Busy);
    modem.holders = {{812, "ModemManager"}};
    OpenFailure unknownHolder = failure(PortProblem::Busy);
    OpenFailure dialout = failure(PortProblem::Permission);
    dialout.group = "dialout";
    dialout.mode = "crw-rw----";
    OpenFailure rootOnly = failure(PortProblem::Permission);
    rootOnly.group = "root";
    rootOnly.mode = "crw-------";
    // For any other error number, the text falls back to the system's message for err.
    OpenFailure other = failure(PortProblem::Other);
    other.err = EIO;
    const Case cases[] = {
        {"modem service",
         modem,
         {"/dev/ttyUSB0 is in use by ModemManager (pid 812).", "sudo systemctl stop ModemManager"}},
        {"holder not visible", unknownHolder, {"/dev/ttyUSB0 is in use by another program."}},
        {"group to join",
         dialout,
         {"group 'dialout' (crw-rw----)", "sudo usermod -aG dialout $USER", "log out and in again",
          "udev rule"}},
        {"root only", rootOnly, {"No permission to open /dev/ttyUSB0 (crw-------)", "udev rule"}},
        {"not a terminal", failure(PortProblem::NotSerial), {"/dev/ttyUSB0 is not a serial device."}},
        {"anything else", other, {"Cannot open /dev/ttyUSB0: Input/output error."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = DescribeOpenFailure(c.failure, PortVoice::CommandLine);
        for (const std::string& part : c.says) EXPECT_TRUE(Has(text, part)) << text;
    }
    // The root-only case must not suggest usermod in the window voice either.
    EXPECT_FALSE(Has(DescribeOpenFailure(rootOnly, PortVoice::Window), "usermod"));
}

}  // namespace
}  // namespace klr
