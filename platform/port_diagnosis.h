// Why a serial device could not be opened, and the message that tells the user what to do:
// one builder for the window programs and the command line.
#pragma once

#include <string>
#include <vector>

#include "platform/serial_port_list.h"

namespace klr {

// Where the user chooses a port: the window's Port menu, or the command line's options.
enum class PortVoice { Window, CommandLine };
void SetPortVoice(PortVoice voice);
PortVoice CurrentPortVoice();

enum class PortProblem { Missing, Permission, Busy, NotSerial, Other };

struct OpenFailure {
    std::string path;
    PortProblem problem = PortProblem::Other;
    int err = 0;             // the system's error number
    std::string linkTarget;  // a link that points nowhere: where it points
    std::string group;       // the device's group, for a permission problem
    std::string mode;        // "crw-rw----"
    std::vector<PortHolder> holders;
    std::vector<SerialPortInfo> present;  // the serial devices there are, for a missing one
};

// The facts behind a failed open of path with the system's error err (EBUSY and EWOULDBLOCK:
// another process holds it). system lists the devices there are; null: this machine's.
OpenFailure ExamineOpenFailure(const std::string& path, int err, SerialSystem* system = nullptr);

std::string DescribeOpenFailure(const OpenFailure& failure, PortVoice voice);

// "/dev/ttyUSB0  FT232R USB UART  0403:6001  ftdi_sio", or with the by-id link when there is one.
std::string DescribePort(const SerialPortInfo& port);

}  // namespace klr
