// One-shot millisecond time-out.
#include "link/tick.h"

#include "platform/ms_tick.h"

namespace klr {

cmcTick::cmcTick() : clock_(TickMs) {}

void cmcTick::Start(std::uint32_t ms) {
    duration_ = ms;
    start_ = clock_();
    running_ = true;
}

std::uint32_t cmcTick::Remaining() {
    if (!running_) return 0;
    std::uint32_t elapsed = clock_() - start_;  // modulo 2^32: the counter's wrap is harmless
    if (elapsed < duration_) return duration_ - elapsed;
    running_ = false;
    return 0;
}

}  // namespace klr
