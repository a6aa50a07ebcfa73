// The cloning program's command line beyond the maker switch: a clone data file to open.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace klr {

// The first argument after the program path that is neither the maker switch nor an option.
std::optional<std::string> FileArgument(const std::vector<std::string>& args);

}  // namespace klr
