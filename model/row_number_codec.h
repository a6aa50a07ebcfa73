// RowNumberCodec: the row numbers of a counted list, with the end-of-list marks.
#pragma once

#include "model/cell_call.h"

namespace klr {

void RowNumberCodec(CellCall& c, int firstNumber, int validRows);

}  // namespace klr
