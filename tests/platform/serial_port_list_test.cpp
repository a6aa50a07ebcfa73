// The serial device list, built from a fixture machine standing in for udev and /proc.
#include "platform/serial_port_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/serial_fixture.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

// The expected order sorts the device numbers by value, so ttyUSB2 comes before ttyUSB10 even
// though plain character order would put "10" first. The fixture also holds a virtual console, and
// it must be left out of the list.
TEST(SerialPortList, EveryHardwarePortInNameOrderWithWhatItIs) {
    test::FixtureSerialSystem machine = test::FiveSerialPorts();
    std::vector<SerialPortInfo> ports = ListSerialPorts(machine);

    struct Row {
        const char* path;
        const char* friendly;
        const char* usbId;
        const char* driver;
        bool byId;
        bool accessible;
        const char* holders;
    };
    // byId tells whether the port has a stable link under /dev/serial/by-id. An empty holders text
    // means that no other process holds the port.
    const Row expected[] = {
        {"/dev/ttyACM0", "Uno", "2341:0043", "cdc_acm", true, true, "ModemManager (pid 812)"},
        {"/dev/ttyS4", "pci exar_serial", "", "exar_serial", false, true, ""},
        {"/dev/ttyUSB0", "FT232R USB UART", "0403:6001", "ftdi_sio", true, true, ""},
        {"/dev/ttyUSB2", "usb ch341", "1a86:7523", "ch341", false, false, ""},
        {"/dev/ttyUSB10", "CP2102 USB to UART Bridge Controller", "10c4:ea60", "cp210x", true, true, ""},
    };
    ASSERT_EQ(ports.size(), std::size(expected));  // the virtual console is no serial port
    for (std::size_t i = 0; i < ports.size(); ++i) {
        SCOPED_TRACE(expected[i].path);
        const SerialPortInfo& p = ports[i];
        EXPECT_EQ(p.path, expected[i].path);
        EXPECT_EQ(p.FriendlyName(), expected[i].friendly);
        EXPECT_EQ(p.UsbId(), expected[i].usbId);
        EXPECT_EQ(p.driver, expected[i].driver);
        // rfind(prefix, 0) == 0 is a starts-with test. Streaming byId prints the actual link when
        // the check fails.
        EXPECT_EQ(p.byId.rfind("/dev/serial/by-id/", 0) == 0, expected[i].byId) << p.byId;
        EXPECT_EQ(p.accessible, expected[i].accessible);
        EXPECT_EQ(DescribeHolders(p.holders), expected[i].holders);
        // Busy() must agree with the holders column: it is busy exactly when the description is
        // non-empty.
        EXPECT_EQ(p.Busy(), *expected[i].holders != '\0');
    }
}

TEST(SerialPortList, PortsAreFoundByPathOrLinkAndRememberedByTheirStableName) {
    test::FixtureSerialSystem machine = test::FiveSerialPorts();
    std::vector<SerialPortInfo> ports = ListSerialPorts(machine);
    // Lookup by the kernel device path.
    const SerialPortInfo* ftdi = FindListedPort(ports, "/dev/ttyUSB0");
    ASSERT_NE(ftdi, nullptr);
    // Looking the port up by its by-id link must return the very same entry, compared by pointer,
    // not just an equal one.
    EXPECT_EQ(FindListedPort(ports, ftdi->byId), ftdi);
    EXPECT_EQ(StableName(*ftdi), "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    const SerialPortInfo* pci = FindListedPort(ports, "/dev/ttyS4");
    ASSERT_NE(pci, nullptr);
    // A port with no by-id link has no better stable name, so its device path is used.
    EXPECT_EQ(StableName(*pci), "/dev/ttyS4");
    // A path that matches no listed device gives nullptr rather than a guess.
    EXPECT_EQ(FindListedPort(ports, "/dev/ttyUSB7"), nullptr);

    // A link of our own making resolves to the device it names.
    test::TempDir dir;
    // /dev/null is added as one more listed device so that a link made in the temporary folder can
    // point at something in the list. The list is rebuilt because ports still holds the earlier
    // snapshot.
    machine.devices.push_back({"/dev/null", "platform", "mem", "", "", "", "", {}});
    ports = ListSerialPorts(machine);
    const std::string link = dir.File("cable");
    // symlink returns 0 on success.
    ASSERT_EQ(::symlink("/dev/null", link.c_str()), 0);
    const SerialPortInfo* found = FindListedPort(ports, link);
    ASSERT_NE(found, nullptr);
    // A lookup through a link reports the resolved device path, not the link's own path.
    EXPECT_EQ(found->path, "/dev/null");
}

}  // namespace
}  // namespace klr
