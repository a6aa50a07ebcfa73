// Time left of a clone transfer, estimated from the data frames done and the time they took.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace klr {

class TransferTimeLeft {
public:
    // Below these the rate says little: the first frames wait on the speed change and the radio.
    static constexpr std::uint32_t kMinMs = 1000;
    static constexpr int kMinFrames = 16;

    // A new transfer begins.
    void Restart() { started_ = false; }
    // Whole seconds left (rounded up), or nothing while the estimate is not yet meaningful.
    std::optional<int> Update(int frames, int expected, std::uint32_t nowMs);

private:
    // The clock starts at the first data frame seen, so the identify and the speed change
    // before it do not slow the rate.
    bool started_ = false;
    std::uint32_t startMs_ = 0;
    int startFrames_ = 0;
};

// "m:ss", e.g. "0:07", "1:05".
std::string MinutesSeconds(int seconds);

}  // namespace klr
