// A serial trace for support: every byte that crosses the line in each direction, with a
// millisecond time stamp and the line speed in force, plus speed changes and port events, in a
// plain-text format (docs/serial-trace.md). It holds nothing but the traffic and the program's
// name and version.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace klr {

class SerialTrace {
public:
    SerialTrace() = default;
    ~SerialTrace();
    SerialTrace(const SerialTrace&) = delete;
    SerialTrace& operator=(const SerialTrace&) = delete;

    // Creates (or replaces) the file; false, with Problem() saying why, when it cannot.
    bool Start(const std::string& path, const std::string& program);
    // Closes the file; false when any part of the trace could not be written.
    bool Finish();
    bool Active() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }
    // Why the trace is missing or incomplete; empty when it is whole so far.
    const std::string& Problem() const { return problem_; }

    void Opened(const std::string& device);
    void Closed();
    void Purged();
    // Any other port event: "open failed /dev/ttyUSB0", "hang-up".
    void Event(const std::string& text) { Line(text); }
    // The line settings in force from now on.
    void Speed(unsigned baud, int dataBits, bool twoStopBits);
    void Sent(const std::uint8_t* data, int n) { Bytes("TX", data, n); }
    void Received(const std::uint8_t* data, int n) { Bytes("RX", data, n); }

private:
    void Line(const std::string& text);
    void Bytes(const char* direction, const std::uint8_t* data, int n);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string problem_;
    std::uint32_t start_ = 0;
    unsigned baud_ = 0;
};

}  // namespace klr
