// Millisecond tick from the monotonic clock.
#include "platform/ms_tick.h"

#include <chrono>

namespace klr {

std::uint32_t TickMs() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace klr
