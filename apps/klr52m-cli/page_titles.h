// Pages named as the tree shows them, for messages about their data.
#pragma once

#include <string>
#include <vector>

namespace klr::cli {

// The tree's title of each sheet, each title once, in the order given (a page both models have
// is named once); a sheet the tree does not show keeps its own name.
std::vector<std::string> PageTitles(const std::vector<std::string>& sheets);

}  // namespace klr::cli
