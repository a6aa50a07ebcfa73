// Time-left estimate of a clone transfer.
#include "link/time_left.h"

#include <cstdio>

namespace klr {

// Example: the clock starts at frame 20; 2000 ms later 60 of 260 frames are done, so 200 * 2000 /
// 40 = 10000 ms, or 10 s.
std::optional<int> TransferTimeLeft::Update(int frames, int expected, std::uint32_t nowMs) {
    if (frames <= 0) return std::nullopt;
    // An expected count of zero or less reads as finished as soon as any frame arrived.
    if (frames >= expected) return 0;
    if (!started_) {
        started_ = true;
        startMs_ = nowMs;
        startFrames_ = frames;
        return std::nullopt;
    }
    const std::uint32_t elapsed = nowMs - startMs_;
    const int done = frames - startFrames_;
    if (elapsed < kMinMs || done < kMinFrames) return std::nullopt;
    const std::uint64_t leftMs =
        static_cast<std::uint64_t>(expected - frames) * elapsed / static_cast<unsigned>(done);
    // Adding 999 rounds up, so 1001 ms shows as 2 s.
    return static_cast<int>((leftMs + 999) / 1000);
}

std::string MinutesSeconds(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

}  // namespace klr
