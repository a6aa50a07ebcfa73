// The wait before a serial port closes or changes speed: a close (or a speed change) that does
// not wait for the bytes still queued in the driver and the adapter can cut a frame's tail on a
// real USB adapter (a pseudo-terminal never shows it).
#pragma once

#include <functional>

#include "platform/serial_device.h"

namespace klr {

// Never longer than this in all, and this many character times after the driver reports nothing
// pending, for the adapter's own buffer.
inline constexpr int kDrainLimitMs = 250;
inline constexpr int kDrainCharacters = 3;

// Waits, as tcdrain would, while device reports bytes queued for sending (looking every
// millisecond), then kDrainCharacters character times at baud; never more than kDrainLimitMs.
// sleep(ms) does the waiting (tests count instead).
void DrainBounded(const SerialDevice& device, unsigned baud, const std::function<void(int ms)>& sleep);

// The thread sleeps for ms milliseconds.
void SleepMs(int ms);

}  // namespace klr
