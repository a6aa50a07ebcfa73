// Bounded wait for a serial port's transmit queue to empty.
#include "platform/serial_drain.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace klr {

void DrainBounded(const SerialDevice& device, unsigned baud, const std::function<void(int ms)>& sleep) {
    int waited = 0;
    while (device.OutQueue() > 0 && waited < kDrainLimitMs) {
        sleep(1);
        ++waited;
    }
    // About ten bits a character; the driver's count stops short of the adapter's buffer.
    const int tail = baud ? static_cast<int>((kDrainCharacters * 10000 + baud - 1) / baud) : 1;
    sleep(std::min(tail, kDrainLimitMs - waited));
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace klr
