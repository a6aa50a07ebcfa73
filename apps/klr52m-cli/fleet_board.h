// The state of every port of a fleet run: written by each port's own thread, read by the table.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace klr::cli {

enum class FleetPhase { Waiting, Backup, Write, Verify, Read, Succeeded, Failed };

const char* PhaseName(FleetPhase phase);

struct FleetPort {
    using Clock = std::chrono::steady_clock;

    std::string device;
    int row = 0;           // the rows CSV's line of this radio; 0 in a fleet read
    std::string identity;  // the radio's serial number once it has answered
    FleetPhase phase = FleetPhase::Waiting;
    int phases = 1;      // transfers this port makes in all
    int phasesDone = 0;  // of them, finished
    int filled = 0;      // progress cells (0..32) of the transfer under way
    Clock::time_point started{};
    Clock::time_point ended{};
    std::string result;  // plain words once finished
    std::string file;    // the radio's backup (write) or its image (read)

    bool Finished() const { return phase == FleetPhase::Succeeded || phase == FleetPhase::Failed; }
    // 0..1 of the port's whole work.
    double Done() const;
    // Seconds since the start, or the whole time once finished.
    double Seconds(Clock::time_point now) const;
    // Estimated seconds left; negative while there is too little to go by.
    double SecondsLeft(Clock::time_point now) const;
};

class FleetBoard {
public:
    explicit FleetBoard(std::vector<FleetPort> ports) : ports_(std::move(ports)) {}

    void Update(std::size_t port, const std::function<void(FleetPort&)>& change);
    std::vector<FleetPort> Snapshot() const;
    bool AllFinished() const;

private:
    mutable std::mutex mutex_;
    std::vector<FleetPort> ports_;
};

}  // namespace klr::cli
