// IntegerCodec and TimerCodec: numbers edited as decimal text, stepped with Space and Backspace.
#pragma once

#include <cstdint>
#include <string>

#include "model/cell_call.h"

namespace klr {

struct IntegerParams {
    std::int64_t min = 0;
    std::int64_t max = 255;
    std::int64_t offset = 0;  // shown = stored + offset
    std::int64_t step = 1;
    bool clamp = false;                        // repair a stored value outside min..max
    const std::string* replacement = nullptr;  // shown instead of the number
};

bool IntegerCodec(CellCall& c, std::int64_t& value, const IntegerParams& p);

struct TimerParams {
    int divisor = 1;
    std::int64_t min = 0;
    std::int64_t max = 255;
    bool zeroIsOff = false;
    int strip = 0;
};

// "%3d.%03d" of the value in 1/divisor units, with up to `strip` trailing zeros (or the point)
// removed.
std::string TimerText(std::int64_t value, int divisor, int strip);
bool TimerCodec(CellCall& c, std::int64_t& value, const TimerParams& p);

}  // namespace klr
