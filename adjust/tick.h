// One-shot millisecond count-down; every time-out of the adjust link is one of these.
#pragma once

#include <cstdint>
#include <functional>

namespace klr {

// The clock the adjust utility counts with; tests put a manual clock in its place.
std::uint32_t AdjustNowMs();
void SetAdjustClock(std::function<std::uint32_t()> clock);  // empty: the monotonic tick

class clsCmcTick {
public:
    // Starts a count-down of ms milliseconds.
    void SetCounter(std::int32_t ms);
    // Milliseconds left, 0 once expired.
    std::int32_t counter() const;

private:
    std::uint32_t start_ = 0;
    std::int32_t length_ = 0;
};

}  // namespace klr
