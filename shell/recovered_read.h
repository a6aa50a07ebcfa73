// Keeping an image read from the radio when the file the user chose cannot take it: the
// transfer is never thrown away.
#pragma once

#include <string>

#include "image/eeprom.h"

namespace klr {

// $XDG_DATA_HOME/klr52m/recovered (an absolute XDG_DATA_HOME only), else
// ~/.local/share/klr52m/recovered.
std::string RecoveryFolder();

// Saves the image as read-YYYYmmdd-HHMMSS.hcf in the recovery folder (made when missing; a
// number is added when that name is taken). The file's path, or empty when it could not be
// saved.
std::string SaveRecoveredRead(cmcEeprom& image);

}  // namespace klr
