// SerialSystem of this machine: devices and their events from udev, holders from /proc.
#include <libudev.h>
#include <poll.h>
#include <unistd.h>

#include <cstring>

#include "platform/port_holders.h"
#include "platform/serial_port_list.h"

namespace klr {

namespace {

// libudev getters give null for a missing value; this turns that into "" so the comparisons below
// need no null checks.
std::string Text(const char* s) { return s ? s : ""; }

class UdevSerialSystem : public SerialSystem {
public:
    // udev_new can fail and leave udev_ null; each method checks it before use.
    UdevSerialSystem() : udev_(udev_new()) {}
    ~UdevSerialSystem() override {
        if (monitor_) udev_monitor_unref(monitor_);
        if (udev_) udev_unref(udev_);
    }
    UdevSerialSystem(const UdevSerialSystem&) = delete;
    UdevSerialSystem& operator=(const UdevSerialSystem&) = delete;

    std::vector<TtyRecord> Devices() override {
        std::vector<TtyRecord> records;
        if (!udev_) return records;
        udev_enumerate* e = udev_enumerate_new(udev_);
        // Enumerates every tty device, virtual ones included; Describe drops those without
        // hardware.
        udev_enumerate_add_match_subsystem(e, "tty");
        udev_enumerate_scan_devices(e);
        udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(e)) {
            // Entry names are syspaths; a device that cannot be opened from its syspath is
            // skipped.
            udev_device* dev = udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
            if (!dev) continue;
            if (auto record = Describe(dev)) records.push_back(std::move(*record));
            // Each device is released once Describe has copied its strings into the record.
            udev_device_unref(dev);
        }
        udev_enumerate_unref(e);
        return records;
    }

    bool CanOpen(const std::string& path) override { return ::access(path.c_str(), R_OK | W_OK) == 0; }

    std::vector<PortHolder> Holders(const std::string& path) override { return ProcessesHolding(path); }

    bool Watch() override {
        // A second call keeps the monitor already running.
        if (monitor_) return true;
        if (!udev_) return false;
        monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
        if (!monitor_) return false;
        // Only tty events are delivered; on failure the monitor is released, so a later Watch can
        // try again.
        if (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "tty", nullptr) < 0 ||
            udev_monitor_enable_receiving(monitor_) < 0) {
            udev_monitor_unref(monitor_);
            monitor_ = nullptr;
            return false;
        }
        return true;
    }

    std::optional<PortEvent> NextEvent(int timeoutMs) override {
        if (!monitor_) return std::nullopt;
        pollfd p{udev_monitor_get_fd(monitor_), POLLIN, 0};
        // A timeout and a poll error both give no event; the caller cannot tell them apart.
        if (::poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
        udev_device* dev = udev_monitor_receive_device(monitor_);
        if (!dev) return std::nullopt;
        std::optional<PortEvent> event;
        const std::string action = Text(udev_device_get_action(dev));
        const std::string node = Text(udev_device_get_devnode(dev));
        // Actions other than add and remove, and events with no device node, give no event.
        if (!node.empty() && action == "add") event = PortEvent{PortEvent::Kind::Added, node};
        if (!node.empty() && action == "remove") event = PortEvent{PortEvent::Kind::Removed, node};
        udev_device_unref(dev);
        return event;
    }

private:
    static std::optional<TtyRecord> Describe(udev_device* dev) {
        TtyRecord r;
        r.devnode = Text(udev_device_get_devnode(dev));
        udev_device* parent = udev_device_get_parent(dev);
        // No node or no parent means no hardware, as with virtual consoles.
        if (r.devnode.empty() || !parent) return std::nullopt;  // virtual consoles and the like
        // Walks up the ancestors, taking the first driver and first non-empty subsystem found, and
        // stops once both are known; a parent with subsystem usb-serial and driver ftdi_sio gives
        // bus usb and driver ftdi_sio in one step.
        for (udev_device* p = parent; p; p = udev_device_get_parent(p)) {
            const std::string subsystem = Text(udev_device_get_subsystem(p));
            // Newer kernels put a serial-base controller and port between the tty and its hardware.
            if (subsystem == "serial-base") continue;
            if (r.driver.empty()) r.driver = Text(udev_device_get_driver(p));
            // usb-serial is reported as usb, so those adapters share a bus name with devices that
            // sit directly on usb.
            if (r.bus.empty() && !subsystem.empty()) r.bus = subsystem == "usb-serial" ? "usb" : subsystem;
            if (!r.driver.empty() && !r.bus.empty()) break;
        }
        // The 8250 driver makes a device for every possible port; only those with a UART are real.
        if (r.driver == "serial8250" && Text(udev_device_get_sysattr_value(dev, "type")) == "0") {
            return std::nullopt;
        }
        // The nearest USB device ancestor gives the ids and strings; ports off USB leave them
        // empty, so their UsbId is empty.
        if (udev_device* usb = udev_device_get_parent_with_subsystem_devtype(dev, "usb", "usb_device")) {
            r.vendorId = Text(udev_device_get_sysattr_value(usb, "idVendor"));
            r.productId = Text(udev_device_get_sysattr_value(usb, "idProduct"));
            r.manufacturer = Text(udev_device_get_sysattr_value(usb, "manufacturer"));
            r.product = Text(udev_device_get_sysattr_value(usb, "product"));
        }
        udev_list_entry* link = nullptr;
        udev_list_entry_foreach(link, udev_device_get_devlinks_list_entry(dev)) {
            // These links include the by-id names that ListSerialPorts picks as byId.
            r.links.push_back(udev_list_entry_get_name(link));
        }
        return r;
    }

    // Owned context; null when udev_new failed.
    udev* udev_;
    // Null until Watch succeeds.
    udev_monitor* monitor_ = nullptr;
};

}  // namespace

// Each call creates its own udev context.
std::unique_ptr<SerialSystem> MakeSystemSerialSystem() { return std::make_unique<UdevSerialSystem>(); }

}  // namespace klr
