// Fleet ports' shared state.
#include "apps/klr52m-cli/fleet_board.h"

#include <algorithm>

#include "link/clone_manager.h"

namespace klr::cli {

// The words shown in the table's PHASE column and in the plain progress lines; Succeeded is shown
// as "done", not "succeeded".
const char* PhaseName(FleetPhase phase) {
    switch (phase) {
    case FleetPhase::Waiting: return "waiting";
    case FleetPhase::Backup: return "backup";
    case FleetPhase::Write: return "write";
    case FleetPhase::Verify: return "verify";
    case FleetPhase::Read: return "read";
    case FleetPhase::Succeeded: return "done";
    case FleetPhase::Failed: return "failed";
    }
    // Reached only for a value outside the listed phases.
    return "";
}

double FleetPort::Done() const {
    if (phase == FleetPhase::Succeeded) return 1.0;
    // The cells of the transfer under way count as a fraction of one phase. With phases 3,
    // phasesDone 1 and 16 of 32 cells filled: (1 + 0.5) / 3 = 0.5. max(phases, 1) keeps a zero
    // count from dividing by zero, and min caps the result at 1.
    const double part = static_cast<double>(filled) / indCloneMan::kCells;
    return std::min(1.0, (phasesDone + part) / std::max(phases, 1));
}

double FleetPort::Seconds(Clock::time_point now) const {
    // A default time point means the port has not been started.
    if (started == Clock::time_point{}) return 0;
    return std::chrono::duration<double>((Finished() ? ended : now) - started).count();
}

double FleetPort::SecondsLeft(Clock::time_point now) const {
    const double done = Done();
    if (Finished()) return 0;
    // Below 2% done, -1 leaves the LEFT column empty, because Minutes prints nothing for a
    // negative value. Otherwise the elapsed time is scaled by what is left: 60 s at 0.25 done
    // gives 60 * 0.75 / 0.25 = 180 s.
    if (done < 0.02) return -1;
    return Seconds(now) * (1 - done) / done;
}

void FleetBoard::Update(std::size_t port, const std::function<void(FleetPort&)>& change) {
    // change runs with the lock held. It must not call back into this board, because std::mutex is
    // not recursive.
    std::lock_guard<std::mutex> lock(mutex_);
    change(ports_[port]);
}

std::vector<FleetPort> FleetBoard::Snapshot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A copy, so the table is drawn without holding the lock.
    return ports_;
}

bool FleetBoard::AllFinished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::all_of(ports_.begin(), ports_.end(), [](const FleetPort& p) { return p.Finished(); });
}

}  // namespace klr::cli
