// Conform: brings the edited image into the form the radio expects, taking fixed fields and
// defaults from the template image. Run after a load or a read, and before a save or a write.
#pragma once

#include "image/eeprom.h"

namespace klr {

class indAppState;

// The steps on the images alone, for the model type given (0 MPT, 1 CPS).
void ConformImage(cmcEeprom& image, const cmcEeprom& templ, int modelType);
// The pass on the application's MainImage with its TemplateImage; schedules the warning check.
void Conform(indAppState& app);

}  // namespace klr
