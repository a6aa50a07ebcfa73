// The time-left estimate of a clone transfer: nothing until the rate means something, then the
// frames left at the rate seen since the first frame.
#include "link/time_left.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace klr {
namespace {

TEST(TransferTimeLeft, EstimatesFromTheRateSinceTheFirstFrame) {
    struct Sample {
        const char* what;
        int frames;
        std::uint32_t ms;
        std::optional<int> left;
    };
    // 512 frames expected; the identify and speed change take the first 5 s.
    const std::vector<Sample> samples = {
        {"no frame yet", 0, 5000, std::nullopt},
        {"the first frame starts the clock", 2, 5100, std::nullopt},
        {"too soon after it", 60, 5900, std::nullopt},
        {"100 frames a second, 410 to go", 102, 6100, 5},
        {"a slower stretch lowers the rate", 110, 7100, 8},  // 108 frames in 2 s: 402 at 54 a second
        {"all frames done", 512, 9000, 0},
    };
    TransferTimeLeft estimate;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(estimate.Update(s.frames, 512, s.ms), s.left);
    }
    // Few frames in a long time (a radio that stalls) says nothing yet.
    estimate.Restart();
    EXPECT_EQ(estimate.Update(1, 512, 0), std::nullopt);
    EXPECT_EQ(estimate.Update(10, 512, 4000), std::nullopt);
    EXPECT_EQ(estimate.Update(17, 512, 8000), 248);  // 16 frames in 8 s, 495 to go
    // A transfer seen only once it has ended has nothing left.
    estimate.Restart();
    EXPECT_EQ(estimate.Update(504, 504, 0), 0);
}

TEST(TransferTimeLeft, MinutesAndSeconds) {
    EXPECT_EQ(MinutesSeconds(0), "0:00");
    EXPECT_EQ(MinutesSeconds(7), "0:07");
    EXPECT_EQ(MinutesSeconds(65), "1:05");
    EXPECT_EQ(MinutesSeconds(600), "10:00");
}

}  // namespace
}  // namespace klr
