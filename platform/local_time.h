// Times written for people and into file names, in the user's local time zone.
#pragma once

#include <ctime>
#include <string>

namespace klr {

// when in local time, formatted by strftime's format (at most 63 characters of result).
std::string LocalTimeText(std::time_t when, const char* format);

}  // namespace klr
