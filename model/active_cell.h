// indActiveCell: the cell handler of the cloning program. Every sheet, menu, tree node and check
// reaches the radio data through Handle.
#pragma once

#include <cstdint>

#include "sheets/cell_handler.h"

namespace klr {

class indAppState;
class DialogHost;

// The controller's side of the menu and toolbar commands (cells 3 to 21): it executes a command
// on key 13 and sets the item's state bits on a menu-state query.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual HandleResult Command(cmcCellCapsule& request) = 0;
};

class indActiveCell : public CellHandler {
public:
    explicit indActiveCell(indAppState& app, DialogHost* dialogs = nullptr,
                           CommandTarget* commands = nullptr);

    HandleResult Handle(cmcCellCapsule& request, bool interactive) override;
    // The warning bit of a temporary cell (category, id, index) after a display request.
    bool CheckQuery(std::uint32_t category, int id, int index);

    indAppState& App() { return app_; }
    DialogHost* Dialogs() const { return dialogs_; }
    CommandTarget* Commands() const { return commands_; }

private:
    indAppState& app_;
    DialogHost* dialogs_;
    CommandTarget* commands_;
};

}  // namespace klr
