// Diagnosis of a serial device that would not open.
#include "platform/port_diagnosis.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/port_holders.h"

namespace klr {

namespace {

// Process-wide choice written by SetPortVoice and read by CurrentPortVoice; DescribeOpenFailure
// takes its voice as an argument instead.
PortVoice gVoice = PortVoice::Window;

// The installation's example rule and the notes that explain it.
const std::string kUdevRule = "60-klr52m-serial.rules (see SERIAL.md in /usr/share/doc/klr52m/)";

std::string ModeText(mode_t mode) {
    std::string text = S_ISCHR(mode) ? "c" : S_ISDIR(mode) ? "d" : "-";
    const char* letters = "rwxrwxrwx";
    // Tests the nine permission bits from owner read (0400) down to other execute (01): a
    // character device with mode 0660 gives "crw-rw----".
    for (int i = 0; i < 9; ++i) text += (mode & (0400 >> i)) ? letters[i] : '-';
    return text;
}

// Services that open serial devices on their own, and how to stop each.
std::string HowToStop(const PortHolder& holder) {
    struct Service {
        const char* name;
        const char* advice;
    };
    static const Service kServices[] = {
        {"ModemManager",
         "ModemManager probes new serial devices for modems; stop it with: sudo systemctl stop ModemManager"},
        {"brltty",
         "brltty claims some USB serial adapters; if you have no braille display: sudo apt remove brltty"},
        {"gpsd", "gpsd watches serial devices for GPS receivers; stop it with: sudo systemctl stop gpsd"},
    };
    // Matched on the exact command name that /proc/<pid>/comm gives; any other program gets the
    // generic advice naming its pid.
    for (const Service& s : kServices) {
        if (holder.name == s.name) return std::string(s.advice) + ".";
    }
    return "Quit that program, or end it with: kill " + std::to_string(holder.pid) + ".";
}

std::string ChooseAdvice(PortVoice voice) {
    return voice == PortVoice::CommandLine
               ? "Name one with --device PATH; klr52m-cli ports lists them and klr52m-cli ports --find finds "
                 "your cable."
               : "Choose one with Port > Choose device..., or let Port > Find my cable find it.";
}

}  // namespace

void SetPortVoice(PortVoice voice) { gVoice = voice; }
PortVoice CurrentPortVoice() { return gVoice; }

std::string DescribePort(const SerialPortInfo& port) {
    std::string text = port.path + "  " + port.FriendlyName();
    if (!port.UsbId().empty()) text += "  " + port.UsbId();
    if (!port.byId.empty()) text += "  " + port.byId;
    return text;
}

OpenFailure ExamineOpenFailure(const std::string& path, int err, SerialSystem* system) {
    OpenFailure f;
    f.path = path;
    f.err = err;
    switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO: {
        f.problem = PortProblem::Missing;
        std::error_code ec;
        // is_symlink looks at the link itself, so a by-id link left pointing nowhere is recognised
        // although the open reported ENOENT; on any error linkTarget stays empty.
        if (std::filesystem::is_symlink(path, ec))
            f.linkTarget = std::filesystem::read_symlink(path, ec).string();
        // own keeps a locally made system alive until the listing is done; a system passed in by
        // the caller is not owned here.
        std::unique_ptr<SerialSystem> own;
        if (!system) {
            own = MakeSystemSerialSystem();
            system = own.get();
        }
        f.present = ListSerialPorts(*system);
        break;
    }
    case EACCES:
    case EPERM: {
        f.problem = PortProblem::Permission;
        struct stat st {};
        // When stat fails, mode and group stay empty and the message falls back to the
        // administrator advice.
        if (::stat(path.c_str(), &st) == 0) {
            f.mode = ModeText(st.st_mode);
            if (const group* g = ::getgrgid(st.st_gid)) f.group = g->gr_name;
        }
        break;
    }
    case EBUSY:
    case EWOULDBLOCK:
        f.problem = PortProblem::Busy;
        // A given system answers for the holders instead of the /proc search.
        f.holders = system ? system->Holders(path) : ProcessesHolding(path);
        break;
    case ENOTTY: f.problem = PortProblem::NotSerial; break;
    default: f.problem = PortProblem::Other; break;
    }
    return f;
}

std::string DescribeOpenFailure(const OpenFailure& f, PortVoice voice) {
    switch (f.problem) {
    case PortProblem::Missing: {
        std::string text;
        // Checked in this order: a link that points nowhere, then a by-id name with no link (that
        // link is gone while unplugged), then any other path.
        if (!f.linkTarget.empty()) {
            text =
                f.path + " points to " + f.linkTarget + ", which is not there: the cable is not plugged in.";
        } else if (f.path.rfind("/dev/serial/by-id/", 0) == 0) {
            text = "The cable " + f.path + " is not plugged in.";
        } else {
            text = "There is no serial device " + f.path + ". Check that the cable is plugged in.";
        }
        // With no devices present there is nothing to choose, so the choosing advice is left out.
        if (f.present.empty()) return text + "\nNo serial device is connected to this computer.";
        text += "\nSerial devices on this computer:";
        for (const SerialPortInfo& p : f.present) text += "\n  " + DescribePort(p);
        return text + "\n" + ChooseAdvice(voice);
    }
    case PortProblem::Permission: {
        std::string text = "No permission to open " + f.path;
        // An unknown group or root is not one to tell the user to join, so the advice turns to the
        // administrator and the udev rule.
        if (f.group.empty() || f.group == "root") {
            return text + (f.mode.empty() ? "" : " (" + f.mode + ")") +
                   ". Ask the administrator to give serial devices to a group you can join, or to install "
                   "the example udev rule " +
                   kUdevRule + ".";
        }
        return text + ": it belongs to the group '" + f.group + "' (" + f.mode +
               "). Join that group with:\n  sudo usermod -aG " + f.group +
               " $USER\nthen log out and in again: the group counts only from a new login. "
               "Or install the example udev rule " +
               kUdevRule + ", which gives the cable to the user at the desktop.";
    }
    case PortProblem::Busy: {
        if (f.holders.empty()) {
            return f.path + " is in use by another program. Close that program and try again.";
        }
        std::string text = f.path + " is in use by " + DescribeHolders(f.holders) + ".";
        for (const PortHolder& h : f.holders) text += "\n" + HowToStop(h);
        return text;
    }
    case PortProblem::NotSerial: return f.path + " is not a serial device.";
    // Other leaves the switch and, like any unlisted value, gets the generic message with the
    // system's words for err.
    case PortProblem::Other: break;
    }
    return "Cannot open " + f.path + ": " + std::strerror(f.err) + ".";
}

}  // namespace klr
