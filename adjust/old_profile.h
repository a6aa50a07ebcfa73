// The settings of earlier versions: "Profile.INI" beside the program, taken over once.
#pragma once

#include <string>

namespace klr {

inline constexpr const char* kOldProfileName = "Profile.INI";

// Copies programFolder's Profile.INI to settingsFile, only when settingsFile does not exist yet
// (so once). The old file stays where it is: an installed program's folder cannot be written.
// False, with both files and the cause in error, when the old file could not be read or the copy
// could not be written.
bool AdoptOldProfile(const std::string& programFolder, const std::string& settingsFile, std::string& error);

}  // namespace klr
