// Serial port of the cloning link and its transmit pump.
#include "link/serial_comm.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace klr {

namespace {

// Splits at every comma and keeps empty fields, so "9600,,8" gives three fields with an empty
// middle one, and empty text gives one empty field.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

}  // namespace

// The pump task is registered with the scheduler but starts paused; Send is what first makes it
// run.
cmcComm::cmcComm(cmcTaskScheduler& scheduler, std::unique_ptr<SerialDevice> device)
    : device_(device ? std::move(device) : std::make_unique<SerialPort>()),
      sleep_(SleepMs),
      pump_(scheduler) {
    pump_.SetStep([this](cmcTask& task) { Pump(task); });
}

cmcComm::~cmcComm() { Close(); }

void cmcComm::SetModemLines(bool rts, bool dtr) {
    config_.rts = rts;
    config_.dtr = dtr;
}

// A second Open is refused before any state is touched, so the open port keeps its settings and
// error text.
bool cmcComm::Open(int port, const std::string& settings) {
    if (open_) {
        error_ = "The port is already open.";
        return false;
    }
    port_ = port;
    writeFailed_ = false;
    written_ = false;
    error_.clear();

    std::vector<std::string> f = SplitCommas(settings);
    // Missing fields become empty strings: "9600" alone gives parity off, data bits atoi("") = 0
    // clamped up to 4, and one stop bit.
    f.resize(4);
    config_.baud = static_cast<unsigned>(std::strtoul(f[0].c_str(), nullptr, 10));
    // Parity checking is on only when the field starts with M or O in either case; any other
    // letter leaves it off.
    config_.parityCheck =
        !f[1].empty() && (f[1][0] == 'M' || f[1][0] == 'm' || f[1][0] == 'O' || f[1][0] == 'o');
    config_.dataBits = std::clamp(std::atoi(f[2].c_str()), 4, 8);
    config_.stopBits = f[3] == "1.5" ? StopBits::OneAndHalf : f[3] == "2" ? StopBits::Two : StopBits::One;
    // At 9600 baud this gives 100000 / 9600 = 10 ms per byte; a zero or unreadable baud, or any
    // baud above 100000, gives 0.
    writeMultiplier_ = config_.baud ? static_cast<int>(100000 / config_.baud) : 0;

    path_ = SerialDeviceForPort(port, lookup_);
    if (!device_->Open(path_)) {
        error_ = device_->LastError();
        return false;
    }
    open_ = true;
    // Any failure after the device opened closes it again, so a failed Open leaves nothing open.
    if (!device_->Purge() || !device_->Configure(config_)) {
        error_ = device_->LastError();
        Close();
        return false;
    }
    return true;
}

// Purging first and clearing written_ makes Close's Drain return at once instead of waiting for
// bytes that were dropped.
void cmcComm::Abandon() {
    if (device_->IsOpen()) device_->Purge();
    written_ = false;  // purged: nothing left to wait for
    Close();
}

// Waits at most once per burst of writes: written_ is cleared here and set again only when Pump
// hands bytes to the device.
void cmcComm::Drain() {
    if (!written_ || !device_->IsOpen()) return;
    written_ = false;
    DrainBounded(*device_, config_.baud, sleep_);
}

// The pump is paused before draining so no step can write while the drain waits; queued bytes not
// yet handed over are discarded, not sent.
void cmcComm::Close() {
    pump_.SetInterval(-1);
    Drain();
    if (device_->IsOpen()) device_->Close();
    open_ = false;
    queue_.Clear();
    writeFailed_ = false;
}

void cmcComm::Send(const std::uint8_t* data, int n) {
    if (!open_) return;
    // Pausing and then resuming makes the pump due at once, even if it was waiting out a 10 ms
    // retry.
    pump_.SetInterval(-1);
    queue_.Append(data, n);
    pump_.SetInterval(0);
}

// Hands over at most 1024 bytes a step, and only once the device's own buffer is empty; e.g. 1024
// bytes at 9600 baud allow 3000 + 10 * 1024 = 13240 ms.
void cmcComm::Pump(cmcTask& task) {
    int next = -1;
    if (open_) {
        int k = std::min(queue_.Length(), kOutputQueueSize);
        if (OutQueue() > 0) {
            next = 10;
        } else if (k > 0) {
            int timeout = kWriteConstantMs + writeMultiplier_ * k;
            int taken = device_->Write(queue_.Data(), k, timeout);
            written_ = written_ || taken > 0;
            if (taken < k) {
                // A short write keeps the whole slice queued and leaves next at -1, so the pump
                // pauses until the next Send.
                writeFailed_ = true;
            } else if (queue_.Length() > k) {
                queue_.DropFront(k);
                next = 10;
            } else {
                queue_.Clear();
            }
        }
    }
    // -1 pauses the pump once the queue is empty or a write failed.
    task.SetInterval(next);
}

int cmcComm::Read(std::uint8_t* data, int max) {
    if (!open_) return 0;
    // A negative result from the device is reported as no bytes read.
    return std::max(device_->Read(data, max), 0);
}

int cmcComm::InQueue() const { return open_ ? std::max(device_->InQueue(), 0) : 0; }

int cmcComm::OutQueue() const { return open_ ? std::max(device_->OutQueue(), 0) : 0; }

// Counts the device's buffer and the task's queue together against 1024, so it goes negative when
// more than 1024 bytes wait.
int cmcComm::Free() const { return open_ ? kOutputQueueSize - Pending() : 0; }

}  // namespace klr
