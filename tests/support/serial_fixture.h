// A machine's serial devices as a test describes them, standing in for udev and /proc.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/serial_port_list.h"

namespace klr::test {

class FixtureSerialSystem : public SerialSystem {
public:
    std::vector<TtyRecord> Devices() override { return devices; }
    bool CanOpen(const std::string& path) override { return !denied.count(path); }
    std::vector<PortHolder> Holders(const std::string& path) override {
        auto it = holders.find(path);
        return it == holders.end() ? std::vector<PortHolder>{} : it->second;
    }
    bool Watch() override {
        watching = true;
        return canWatch;
    }
    // Plays the next scripted event: the device list follows it, as udev's would.
    std::optional<PortEvent> NextEvent(int timeoutMs) override;

    // Queues a plug (record added) or an unplug (device removed).
    void Plug(const TtyRecord& record) { script.push_back({PortEvent::Kind::Added, record}); }
    void Unplug(const std::string& devnode) {
        TtyRecord gone;
        gone.devnode = devnode;
        script.push_back({PortEvent::Kind::Removed, gone});
    }

    std::vector<TtyRecord> devices;
    std::set<std::string> denied;
    std::map<std::string, std::vector<PortHolder>> holders;
    bool canWatch = true;
    bool watching = false;
    int waitedMs = 0;  // time the finder spent waiting for events

private:
    struct Step {
        PortEvent::Kind kind;
        TtyRecord record;
    };
    std::deque<Step> script;
};

// Two USB adapters, one PCI port, one adapter without permission, one held by ModemManager,
// and a virtual console that is no serial port.
FixtureSerialSystem FiveSerialPorts();
TtyRecord Ft232rAdapter(const std::string& devnode = "/dev/ttyUSB0");

}  // namespace klr::test
