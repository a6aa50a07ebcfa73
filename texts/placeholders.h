// Numbered placeholders in overlay texts: "%1", "%2", ... filled in one pass, so that a value
// holding "%" (a file name, typed text) is never read as a placeholder.
#pragma once

#include <string>
#include <vector>

namespace klr {

// %1 to %9 replaced by values[0] to values[8]; a placeholder without a value is dropped.
std::string FillPlaceholders(const std::string& pattern, const std::vector<std::string>& values);

}  // namespace klr
