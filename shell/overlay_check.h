// The numbers of the overlay's system entries, checked when a program loads its overlay: an
// impossible one is an overlay error naming the entry, before any page or window is laid out.
#pragma once

#include "texts/overlay_texts.h"

namespace klr {

void CheckOverlayNumbers(cmcGTex& texts);

}  // namespace klr
