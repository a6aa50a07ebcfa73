// Whole text files for the commands that read or write them.
#pragma once

#include <string>

namespace klr::cli {

// False with a message naming the file and the cause.
bool ReadTextFile(const std::string& path, std::string& text);
bool WriteTextFile(const std::string& path, const std::string& text);

}  // namespace klr::cli
