// The steps of indActiveCell::Handle, each in its own file.
#pragma once

#include "model/cell_call.h"

namespace klr {

class indActiveCell;

// The list step of the cell's category; true when it carried out a list command, which ends
// the request (the cell step is skipped).
bool CategoryStep(CellCall& c);
// The cell's own behaviour by id.
void CellStep(CellCall& c, indActiveCell& handler);

// Groups of the cell step; each returns false when the id is not its own.
bool CheckCellStep(CellCall& c, indActiveCell& handler);
bool MenuCellStep(CellCall& c, indActiveCell& handler);
bool CloneInfoCellStep(CellCall& c);

}  // namespace klr
