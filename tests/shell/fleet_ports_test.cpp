// --devices auto: the USB cables this user may open and nobody holds, in order; the others are
// named with the reason, built-in ports are left out.
#include "shell/fleet_ports.h"

#include <gtest/gtest.h>

namespace klr {
namespace {

SerialPortInfo Port(const std::string& path, const std::string& bus, bool accessible,
                    std::vector<PortHolder> holders = {}) {
    SerialPortInfo port;
    port.path = path;
    port.bus = bus;
    port.accessible = accessible;
    port.holders = std::move(holders);
    return port;
}

TEST(FleetPorts, TakesTheFreeUsbCablesAndSaysWhyOthersAreLeft) {
    const std::vector<SerialPortInfo> ports = {
        Port("/dev/ttyS0", "pnp", true),    Port("/dev/ttyUSB0", "usb", true),
        Port("/dev/ttyUSB1", "usb", false), Port("/dev/ttyUSB2", "usb", true, {{812, "ModemManager"}}),
        Port("/dev/ttyACM0", "usb", true),
    };
    std::vector<std::string> left;
    EXPECT_EQ(FleetPorts(ports, left), (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyACM0"}));
    EXPECT_EQ(left, (std::vector<std::string>{"/dev/ttyUSB1: this user may not open it",
                                              "/dev/ttyUSB2: in use by ModemManager (pid 812)"}));
}

}  // namespace
}  // namespace klr
