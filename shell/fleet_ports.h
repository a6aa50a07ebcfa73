// The ports a fleet takes when told to find them itself (--devices auto): every USB serial
// cable this user may open and no other program holds, in the discovery's order.
#pragma once

#include <string>
#include <vector>

#include "platform/serial_port_list.h"

namespace klr {

// The devices taken; left gets one line per USB port passed over, with the reason.
std::vector<std::string> FleetPorts(const std::vector<SerialPortInfo>& ports, std::vector<std::string>& left);

}  // namespace klr
