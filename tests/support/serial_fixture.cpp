// The fixture machine's serial devices.
#include "tests/support/serial_fixture.h"

#include <algorithm>

namespace klr::test {

std::optional<PortEvent> FixtureSerialSystem::NextEvent(int timeoutMs) {
    // An empty script stands for a quiet wait: the timeout is added to waitedMs instead of
    // sleeping, and no event comes.
    if (script.empty()) {
        waitedMs += timeoutMs;
        return std::nullopt;
    }
    Step step = script.front();
    script.pop_front();
    const std::string node = step.record.devnode;
    // Any device with the step's node is removed first, so an Added step replaces an earlier
    // record for that node instead of duplicating it, and any other kind just drops it.
    std::erase_if(devices, [&](const TtyRecord& r) { return r.devnode == node; });
    if (step.kind == PortEvent::Kind::Added) devices.push_back(step.record);
    return PortEvent{step.kind, node};
}

// Builds a USB adapter record for the given node, with a by-path and a by-id link.
TtyRecord Ft232rAdapter(const std::string& devnode) {
    return {devnode,
            "usb",
            "ftdi_sio",
            "0403",
            "6001",
            "FTDI",
            "FT232R USB UART",
            {"/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0",
             "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"}};
}

// A fixed machine that mixes USB adapters with and without links, a record with empty bus fields
// and a PCI port; /dev/ttyUSB2 is listed as denied, and /dev/ttyACM0 has a holding process
// recorded.
FixtureSerialSystem FiveSerialPorts() {
    FixtureSerialSystem s;
    s.devices = {
        Ft232rAdapter(),
        {"/dev/tty10", "", "", "", "", "", "", {}},
        {"/dev/ttyUSB10",
         "usb",
         "cp210x",
         "10c4",
         "ea60",
         "Silicon Labs",
         "CP2102 USB to UART Bridge Controller",
         {"/dev/serial/by-id/usb-Silicon_Labs_CP2102_0001-if00-port0"}},
        {"/dev/ttyS4", "pci", "exar_serial", "", "", "", "", {}},
        {"/dev/ttyUSB2",
         "usb",
         "ch341",
         "1a86",
         "7523",
         "",
         "",
         {"/dev/serial/by-path/pci-0000:00:14.0-usb-0:3:1.0-port0"}},
        {"/dev/ttyACM0",
         "usb",
         "cdc_acm",
         "2341",
         "0043",
         "Arduino",
         "Uno",
         {"/dev/serial/by-id/usb-Arduino_Uno_75-if00"}},
    };
    s.denied = {"/dev/ttyUSB2"};
    s.holders["/dev/ttyACM0"] = {{812, "ModemManager"}};
    return s;
}

}  // namespace klr::test
