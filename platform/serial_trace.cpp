// Writing the serial trace.
#include "platform/serial_trace.h"

#include <cerrno>
#include <cstring>

#include "platform/ms_tick.h"
#include "platform/version.h"

namespace klr {

namespace {

// A longer buffer is split over several lines, each repeating the direction and the baud.
constexpr int kBytesPerLine = 32;

}  // namespace

// Destruction closes the file, but the result is dropped; call Finish first to learn whether the
// trace is whole.
SerialTrace::~SerialTrace() { Finish(); }

bool SerialTrace::Start(const std::string& path, const std::string& program) {
    // Closes any earlier trace and clears its problem, so a failure from the last file does not
    // stick to the new one.
    Finish();
    path_ = path;
    problem_.clear();
    baud_ = 0;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        problem_ = path + ": " + std::strerror(errno);
        return false;
    }
    // Time zero of the trace: each line carries the milliseconds since Start, right-aligned in 8
    // columns.
    start_ = TickMs();
    std::fprintf(file_, "# KLR52M serial trace 1\n# program %s %s\n# ms      event\n", program.c_str(),
                 KLR_VERSION);
    return true;
}

bool SerialTrace::Finish() {
    // With no open file, still reports a Start failure, because problem_ keeps it.
    if (!file_) return problem_.empty();
    // Only the first error is kept, yet fclose is always attempted so the handle is released.
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    if (!ok && problem_.empty()) problem_ = path_ + ": " + std::strerror(errno);
    if (std::fclose(file_) != 0 && problem_.empty()) problem_ = path_ + ": " + std::strerror(errno);
    file_ = nullptr;
    return problem_.empty();
}

void SerialTrace::Line(const std::string& text) {
    if (!file_) return;
    // Only the first write error is recorded; later lines are still attempted.
    if (std::fprintf(file_, "%8u %s\n", TickMs() - start_, text.c_str()) < 0 && problem_.empty()) {
        problem_ = path_ + ": " + std::strerror(errno);
    }
}

void SerialTrace::Opened(const std::string& device) { Line("open " + device); }

void SerialTrace::Closed() { Line("close"); }

void SerialTrace::Purged() { Line("purge"); }

void SerialTrace::Speed(unsigned baud, int dataBits, bool twoStopBits) {
    // Kept so each later TX and RX line carries the speed in force; it is 0 until the first Speed
    // call.
    baud_ = baud;
    Line("speed " + std::to_string(baud) + " " + std::to_string(dataBits) + "N" + (twoStopBits ? "2" : "1"));
}

void SerialTrace::Bytes(const char* direction, const std::uint8_t* data, int n) {
    static const char kHex[] = "0123456789ABCDEF";
    // For n = 70 this writes lines of 32, 32 and 6 bytes; n of 0 or less writes nothing.
    for (int at = 0; at < n; at += kBytesPerLine) {
        std::string text = std::string(direction) + " " + std::to_string(baud_);
        for (int i = at; i < n && i < at + kBytesPerLine; ++i) {
            text += ' ';
            // Each byte becomes a space and two uppercase hex digits, high nibble first: 0x0A
            // gives " 0A".
            text += kHex[data[i] >> 4];
            text += kHex[data[i] & 15];
        }
        Line(text);
    }
}

}  // namespace klr
