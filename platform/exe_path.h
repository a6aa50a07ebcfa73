// Where the running executable lives: its folder holds the overlay and the initial file.
#pragma once

#include <string>

namespace klr {

// Folder of the executable, with a trailing '/'.
std::string ExecutableFolder();
// File name of the executable without its folder (the title of fatal-fault boxes).
std::string ExecutableFileName();

}  // namespace klr

namespace klr {

// Folder holding the installation data (overlay, initial file, help page), with a trailing '/'.
// The executable's folder unless a program was pointed elsewhere (the CLI's --data).
std::string DataFolder();
void SetDataFolder(const std::string& folder);

}  // namespace klr
