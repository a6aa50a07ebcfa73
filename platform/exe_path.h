// Where the running executable lives and where its installation data is found.
#pragma once

#include <string>
#include <vector>

namespace klr {

// Folder of the executable, with a trailing '/'.
std::string ExecutableFolder();
// File name of the executable without its folder (the title of fatal-fault boxes).
std::string ExecutableFileName();

}  // namespace klr

namespace klr {

// The file every data folder holds; its presence tells a data folder from any other.
inline constexpr const char* kOverlayFileName = "KLR52M.OVL";

// Folders searched for the installation data, in order, each with a trailing '/': beside the
// executable (the build tree), ../share/klr52m beside it (an installed, possibly moved prefix),
// then the data folder the build was configured with.
std::vector<std::string> DataFolderCandidates();

// Folder holding the installation data (overlay, initial files, help page, images), with a
// trailing '/'. The folder set with SetDataFolder (the CLI's --data), else the first candidate
// that holds the overlay, else the executable's folder (so a missing overlay is reported there).
std::string DataFolder();
void SetDataFolder(const std::string& folder);
// The overlay in the data folder.
std::string OverlayPath();
// Empty when the overlay exists; else one line naming where it was looked for.
std::string MissingOverlayText();

}  // namespace klr
