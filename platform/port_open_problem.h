// Why a serial device could not be opened, in words a user can act on: missing, no permission
// (naming the device's own group and how to join it), in use, or the system's reason.
#pragma once

#include <string>

namespace klr {

// err is the errno of the failed open, lock or exclusive claim of path.
std::string DescribePortOpenFailure(const std::string& path, int err);

}  // namespace klr
