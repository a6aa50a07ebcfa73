// The list of serial devices, built from what the system reports.
#include "platform/serial_port_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <tuple>

namespace klr {

namespace {

// Prefix a udev link must start with to become the port's byId; when several links match, the loop
// in ListSerialPorts keeps the last one.
const std::string kById = "/dev/serial/by-id/";

// "ttyUSB10" -> ("/dev/ttyUSB", 10): numbers compare as numbers.
std::tuple<std::string, long, std::string> NameOrder(const std::string& path) {
    // Scans back from the end over trailing digits, so digits ends as the index where the number
    // starts; for "/dev/ttyS10" that is 9, giving ("/dev/ttyS", 10, path).
    std::size_t digits = path.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(path[digits - 1]))) --digits;
    // A path with no trailing digits gets -1, so it sorts before numbered names with the same
    // stem; the full path as third element breaks ties such as "ttyS01" against "ttyS1".
    long number = digits < path.size() ? std::stol(path.substr(digits)) : -1;
    return {path.substr(0, digits), number, path};
}

// Follows symlinks to the real device path; on any error, such as a missing file, gives the text
// back unchanged, so the lookup still compares it as given.
std::string Resolved(const std::string& path) {
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::canonical(path, ec);
    return ec ? path : canonical.string();
}

}  // namespace

// Product string wins; else the manufacturer or, failing that, the bus, with the driver after a
// space; for example, bus "pci" and driver "serial8250" give "pci serial8250", and all fields
// empty give "".
std::string SerialPortInfo::FriendlyName() const {
    if (!product.empty()) return product;
    std::string name = manufacturer.empty() ? bus : manufacturer;
    if (!driver.empty()) name += name.empty() ? driver : " " + driver;
    return name;
}

std::string SerialPortInfo::UsbId() const {
    return vendorId.empty() ? std::string() : vendorId + ":" + productId;
}

std::vector<SerialPortInfo> ListSerialPorts(SerialSystem& system) {
    std::vector<SerialPortInfo> ports;
    for (const TtyRecord& r : system.Devices()) {
        // A record with no bus has no hardware behind it, and one without a node cannot be opened;
        // both are left out of the list.
        if (r.bus.empty() || r.devnode.empty()) continue;
        SerialPortInfo p;
        p.path = r.devnode;
        for (const std::string& link : r.links) {
            if (link.rfind(kById, 0) == 0) p.byId = link;
        }
        p.bus = r.bus;
        p.driver = r.driver;
        p.vendorId = r.vendorId;
        p.productId = r.productId;
        p.manufacturer = r.manufacturer;
        p.product = r.product;
        // Access and holders are asked once, at listing time, so they describe the moment of the
        // scan.
        p.accessible = system.CanOpen(p.path);
        p.holders = system.Holders(p.path);
        ports.push_back(std::move(p));
    }
    // NameOrder is recomputed on each comparison; it puts ttyS2 before ttyS10, which plain string
    // order would reverse.
    std::sort(ports.begin(), ports.end(), [](const SerialPortInfo& a, const SerialPortInfo& b) {
        return NameOrder(a.path) < NameOrder(b.path);
    });
    return ports;
}

const SerialPortInfo* FindListedPort(const std::vector<SerialPortInfo>& ports, const std::string& path) {
    // First tries the name exactly as given, then its canonical form, so a by-id link or another
    // symlink finds the port through its device path.
    for (const std::string& name : {path, Resolved(path)}) {
        for (const SerialPortInfo& p : ports) {
            // The byId test is guarded so an empty byId never matches an empty name.
            if (p.path == name || (!p.byId.empty() && p.byId == name)) return &p;
        }
    }
    // The returned pointer points into ports and is valid only while that vector is not changed or
    // destroyed.
    return nullptr;
}

std::string StableName(const SerialPortInfo& port) { return port.byId.empty() ? port.path : port.byId; }

std::string DescribeHolders(const std::vector<PortHolder>& holders) {
    std::string text;
    for (const PortHolder& h : holders) {
        if (!text.empty()) text += ", ";
        // Holders are joined with ", "; a holder without a name shows as "a process (pid N)", and
        // an empty list gives an empty string.
        text += (h.name.empty() ? "a process" : h.name) + " (pid " + std::to_string(h.pid) + ")";
    }
    return text;
}

}  // namespace klr
