// Count-down ticks on the adjust utility's clock.
#include "adjust/tick.h"

#include "platform/ms_tick.h"

namespace klr {

namespace {
std::function<std::uint32_t()>& Clock() {
    static std::function<std::uint32_t()> clock;
    return clock;
}
}  // namespace

std::uint32_t AdjustNowMs() { return Clock() ? Clock()() : TickMs(); }
void SetAdjustClock(std::function<std::uint32_t()> clock) { Clock() = std::move(clock); }

void clsCmcTick::SetCounter(std::int32_t ms) {
    start_ = AdjustNowMs();
    length_ = ms > 0 ? ms : 0;
}

std::int32_t clsCmcTick::counter() const {
    // Unsigned difference survives the 32-bit wrap of the tick.
    std::uint32_t elapsed = AdjustNowMs() - start_;
    if (elapsed >= static_cast<std::uint32_t>(length_)) return 0;
    return length_ - static_cast<std::int32_t>(elapsed);
}

}  // namespace klr
