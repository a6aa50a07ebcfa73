// The finder follows the device manager's events, or compares the device list where there are
// none (a machine without a running udev).
#include "platform/port_finder.h"

#include <unistd.h>

namespace klr {

namespace {

// Only the paths are kept, so the polling comparison is by device name alone.
std::set<std::string> Paths(SerialSystem& system) {
    std::set<std::string> paths;
    for (const SerialPortInfo& p : ListSerialPorts(system)) paths.insert(p.path);
    return paths;
}

}  // namespace

PortFinder::PortFinder(SerialSystem& system, int timeoutMs)
    : system_(system), timeoutMs_(timeoutMs), watching_(system.Watch()), present_(Paths(system)) {}

std::optional<PortEvent> PortFinder::NextChange(int waitMs) {
    if (watching_) return system_.NextEvent(waitMs);
    // Without events this polls: it sleeps the whole wait, then reports one difference from
    // present_, removals first; a change that Step does not record in present_ is reported again
    // on the next call.
    if (waitMs > 0) ::usleep(static_cast<useconds_t>(waitMs) * 1000);
    std::set<std::string> now = Paths(system_);
    for (const std::string& p : present_) {
        if (!now.count(p)) return PortEvent{PortEvent::Kind::Removed, p};
    }
    for (const std::string& p : now) {
        if (!present_.count(p)) return PortEvent{PortEvent::Kind::Added, p};
    }
    return std::nullopt;
}

PortFinder::Stage PortFinder::Step(int waitMs) {
    if (stage_ != Stage::WaitUnplug && stage_ != Stage::WaitPlug) return stage_;
    std::optional<PortEvent> event = NextChange(waitMs);
    if (!event) {
        // Counts the requested wait, not measured time; only quiet waits count toward the timeout.
        waitedMs_ += waitMs;
        if (waitedMs_ >= timeoutMs_) stage_ = Stage::TimedOut;
        return stage_;
    }
    if (event->kind == PortEvent::Kind::Removed) {
        // Only a serial device we listed counts; a virtual console going away does not.
        if (present_.erase(event->devnode) && stage_ == Stage::WaitUnplug) {
            unplugged_ = event->devnode;
            stage_ = Stage::WaitPlug;
            waitedMs_ = 0;
        }
        return stage_;
    }
    // An arrival in either stage ends the search when it is a listed serial device; this is how a
    // cable not plugged in at the start is found at once.
    std::vector<SerialPortInfo> ports = ListSerialPorts(system_);
    if (const SerialPortInfo* port = FindListedPort(ports, event->devnode)) {
        present_.insert(port->path);
        found_ = *port;
        stage_ = Stage::Found;
    }
    return stage_;
}

std::string PortFinder::Prompt() const {
    switch (stage_) {
    case Stage::WaitUnplug:
        return "Unplug the cable from the computer now (or plug it in, if it is not plugged in).";
    case Stage::WaitPlug: return "The cable was at " + unplugged_ + ". Plug it in again now.";
    case Stage::Found: return "Your cable is " + found_.path + " (" + found_.FriendlyName() + ").";
    case Stage::TimedOut: return "No cable was unplugged or plugged in. Nothing was changed.";
    case Stage::Cancelled: return "Finding the cable was cancelled. Nothing was changed.";
    }
    return {};
}

}  // namespace klr
