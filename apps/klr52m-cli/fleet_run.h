// A fleet run: every port's transfer at once, each on its own thread with its own clone
// session, overlay store and messages, while the table shows how they go.
#pragma once

#include <deque>
#include <vector>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/fleet_board.h"
#include "apps/klr52m-cli/fleet_table.h"
#include "image/eeprom.h"

namespace klr::cli {

// Writes images[k] to the board's port k, each with its backup before and its verify after.
void FleetWrite(const Options& options, const std::deque<cmcEeprom>& images, FleetBoard& board,
                LiveTable& table);

// Reads every port's radio and keeps its image in folder, named as a backup.
void FleetRead(const Options& options, const std::string& folder, FleetBoard& board, LiveTable& table);

}  // namespace klr::cli
