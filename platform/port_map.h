// Which device each numbered port means: the overrides the user chose, kept in the settings
// file's "Ports" key and shared by both window programs and the command line.
#pragma once

#include <string>
#include <vector>

namespace klr {

// The settings file's section of port overrides ("COM<n>" = device path).
inline constexpr const char* kPortMapSection = "Software\\Zerk\\KL-R52M(MPT)\\Ports";

// The device chosen for port n (quoted or not), or empty. An empty settings path means the
// per-user file. problems, when given, receives the file's lines that could not be understood.
std::string MappedPortDevice(const std::string& settingsPath, int port,
                             std::vector<std::string>* problems = nullptr);
// Stores device for port n (an empty device removes the choice); false when the file cannot
// be written.
bool MapPortDevice(const std::string& settingsPath, int port, const std::string& device);

}  // namespace klr
