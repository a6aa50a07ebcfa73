// Which processes hold a device: the ones that have it open (/proc/*/fd) and the one that holds
// an advisory lock on it (/proc/locks).
#pragma once

#include <string>
#include <vector>

#include "platform/serial_port_list.h"

namespace klr {

// Other processes than this one; empty when none can be seen (another user's processes are
// hidden from a normal user, but the lock table still names a lock holder).
std::vector<PortHolder> ProcessesHolding(const std::string& path);

}  // namespace klr
