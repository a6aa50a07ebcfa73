// Monotonic millisecond tick, wrapping like a 32-bit counter.
#pragma once

#include <cstdint>

namespace klr {

std::uint32_t TickMs();

}  // namespace klr
