// cmcTick: a restartable one-shot millisecond time-out.
#pragma once

#include <cstdint>
#include <functional>

namespace klr {

class cmcTick {
public:
    using Clock = std::function<std::uint32_t()>;
    cmcTick();  // on the system's millisecond tick
    explicit cmcTick(Clock clock) : clock_(std::move(clock)) {}

    void Start(std::uint32_t ms);
    // Milliseconds left; 0 once expired (and it stays 0 until started again) or when not running.
    std::uint32_t Remaining();
    bool IsRunning() const { return running_; }

private:
    Clock clock_;
    std::uint32_t duration_ = 0;
    std::uint32_t start_ = 0;
    bool running_ = false;
};

}  // namespace klr
