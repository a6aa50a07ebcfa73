// USB cables for a fleet.
#include "shell/fleet_ports.h"

namespace klr {

std::vector<std::string> FleetPorts(const std::vector<SerialPortInfo>& ports,
                                    std::vector<std::string>& left) {
    std::vector<std::string> taken;
    for (const SerialPortInfo& port : ports) {
        // Built-in serial ports are no clone cables; only USB adapters are taken.
        if (port.bus != "usb") continue;
        if (!port.accessible)
            left.push_back(port.path + ": this user may not open it");
        else if (port.Busy())
            left.push_back(port.path + ": in use by " + DescribeHolders(port.holders));
        else
            taken.push_back(port.path);
    }
    return taken;
}

}  // namespace klr
