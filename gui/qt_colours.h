// Colour values of the definitions (0x00BBGGRR or system colours) as Qt colours.
#pragma once

#include <QColor>

#include "sheets/colour_names.h"

namespace klr {

// System colours come from the application palette.
QColor QtColour(Colour colour);

}  // namespace klr
