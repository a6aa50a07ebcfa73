// What a fleet run shows: a live table of the ports on a terminal (plain lines as each port
// moves on otherwise), the summary at the end and the CSV report.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "apps/klr52m-cli/fleet_board.h"

namespace klr::cli {

class LiveTable {
public:
    // terminal: redraw the table in place; otherwise one line per change of a port's phase.
    LiveTable(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}
    void Show(const std::vector<FleetPort>& ports);

private:
    std::FILE* out_;
    bool terminal_;
    int drawnLines_ = 0;
    std::vector<FleetPhase> told_;
};

// Port, row, radio, time, file and result of every port, as aligned text lines (the result,
// the longest, last).
std::string FleetSummary(const std::vector<FleetPort>& ports, const char* fileCaption);
// The same as CSV.
std::string FleetReport(const std::vector<FleetPort>& ports);

}  // namespace klr::cli
