// Opening and saving clone data files the way the program's commands do: this radio's header,
// map revision 5, and the acceptance checks for a file just opened.
#pragma once

#include <string>

#include "image/clone_file.h"

namespace klr {

// Loads with this radio's header and map revision; no acceptance checks (the initial file).
FileErr LoadCloneFile(const std::string& path, cmcEeprom& image);
// Loads, then refuses images that fail the signature (Data) or are too new (Newer). Messages
// are shown; on any failure the image is left as it was.
FileErr OpenCloneFile(const std::string& path, cmcEeprom& image);
// Saves the whole image with its comment, 16 bytes a line.
FileErr SaveCloneFile(const std::string& path, cmcEeprom& image);
// The model's initial file in the data folder: "KLR52M" + the overlay's name ending.
std::string InitialFilePath(int modelType);

}  // namespace klr
