// The unplug-and-replug finder: which of the machine's serial devices is the user's cable.
#pragma once

#include <set>
#include <string>

#include "platform/serial_port_list.h"

namespace klr {

class PortFinder {
public:
    enum class Stage { WaitUnplug, WaitPlug, Found, TimedOut, Cancelled };

    // timeoutMs: how long each stage waits for the user.
    explicit PortFinder(SerialSystem& system, int timeoutMs = 60000);

    // Waits at most waitMs for a device to come or go and moves on; returns the stage reached.
    // A cable that was not plugged in at the start may simply be plugged in.
    Stage Step(int waitMs);
    void Cancel() { stage_ = Stage::Cancelled; }
    Stage Current() const { return stage_; }
    // The device that appeared, once found.
    const SerialPortInfo& Found() const { return found_; }
    // What the user is asked to do now, or what came of it.
    std::string Prompt() const;

private:
    std::optional<PortEvent> NextChange(int waitMs);

    SerialSystem& system_;
    int timeoutMs_;
    int waitedMs_ = 0;
    bool watching_ = false;
    std::set<std::string> present_;
    Stage stage_ = Stage::WaitUnplug;
    std::string unplugged_;
    SerialPortInfo found_;
};

}  // namespace klr
