// Cell fonts as Qt fonts.
#pragma once

#include <QFont>

#include "sheets/cell_font.h"

namespace klr {

QFont QtFont(const cmcFont& font);

}  // namespace klr
