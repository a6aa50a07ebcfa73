// Where a cell's dialog opens: under the edited cell, as a selection list would.
#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

#include "sheets/cell_capsule.h"

namespace klr {

// The top-left corner for a window of the given size; null when the request has no grid.
std::optional<QPoint> PlaceUnderCell(const cmcCellCapsule& request, QSize size);

}  // namespace klr
