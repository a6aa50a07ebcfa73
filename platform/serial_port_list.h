// The serial devices of this machine: what each is, whether this user may open it and whether
// another process holds it. The system (udev, /proc) sits behind SerialSystem so that a test can
// stand a fixture in for it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace klr {

// A process that has a device open (or holds our advisory lock on it).
struct PortHolder {
    int pid = 0;
    std::string name;  // the process's command name, empty when unknown
};

// One tty device as the device manager describes it.
struct TtyRecord {
    std::string devnode;  // /dev/ttyUSB0
    std::string bus;      // subsystem of the hardware behind it: usb, pci, pnp, platform; empty: none
    std::string driver;   // kernel driver: ftdi_sio, cp210x, cdc_acm, serial8250 ...
    std::string vendorId, productId;    // USB numbers as four hex digits
    std::string manufacturer, product;  // USB strings
    std::vector<std::string> links;     // other names of the device (DEVLINKS)
};

// A serial device appearing or going away.
struct PortEvent {
    enum class Kind { Added, Removed };
    Kind kind = Kind::Added;
    std::string devnode;
};

class SerialSystem {
public:
    virtual ~SerialSystem() = default;
    virtual std::vector<TtyRecord> Devices() = 0;
    // access(R_OK | W_OK) for this user.
    virtual bool CanOpen(const std::string& path) = 0;
    // Other processes that have the device open or locked.
    virtual std::vector<PortHolder> Holders(const std::string& path) = 0;
    // Starts listening for devices appearing and going away; false when the system cannot tell.
    virtual bool Watch() = 0;
    // The next event, waiting at most timeoutMs; none when the time ran out.
    virtual std::optional<PortEvent> NextEvent(int timeoutMs) = 0;
};

// This machine: udev for the devices and events, /proc for the holders.
std::unique_ptr<SerialSystem> MakeSystemSerialSystem();

struct SerialPortInfo {
    std::string path;    // /dev/ttyUSB0
    std::string byId;    // /dev/serial/by-id/... when the device has one
    std::string bus;     // usb, pci, pnp, platform
    std::string driver;  // ftdi_sio ...
    std::string vendorId, productId;
    std::string manufacturer, product;
    bool accessible = false;
    std::vector<PortHolder> holders;

    bool Busy() const { return !holders.empty(); }
    // "FT232R USB UART", else the maker and driver, else the bus and driver.
    std::string FriendlyName() const;
    // "0403:6001", empty for a device that is not on USB.
    std::string UsbId() const;
};

// Every serial device with hardware behind it (no virtual consoles, no pseudo-terminals), in
// name order (ttyS2 before ttyS10).
std::vector<SerialPortInfo> ListSerialPorts(SerialSystem& system);

// The listed port that path names (its device path or one of its links, as given or resolved).
const SerialPortInfo* FindListedPort(const std::vector<SerialPortInfo>& ports, const std::string& path);

// The name to remember for a port: its by-id link when it has one, so that the cable keeps
// its number across re-plugging; else its device path.
std::string StableName(const SerialPortInfo& port);

// "ModemManager (pid 812)", the holders joined by ", ".
std::string DescribeHolders(const std::vector<PortHolder>& holders);

}  // namespace klr
