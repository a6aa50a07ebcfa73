// The serial line as the link sees it: a small interface, so a test can stand in for the port.
#pragma once

#include <cstdint>
#include <string>

namespace klr {

class SerialTrace;

enum class StopBits { One, OneAndHalf, Two };

struct SerialConfig {
    unsigned baud = 9600;
    int dataBits = 8;  // 5..8
    StopBits stopBits = StopBits::One;
    bool parityCheck = false;  // input parity checking only; no parity bit is sent
    bool rts = true;
    bool dtr = false;
};

class SerialDevice {
public:
    virtual ~SerialDevice() = default;
    // On failure LastError() says why and what to do about it.
    virtual bool Open(const std::string& path) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual bool Configure(const SerialConfig& config) = 0;
    // Drops everything queued in both directions.
    virtual bool Purge() = 0;
    // Whatever has arrived, at most max bytes; never waits. -1 when the device failed.
    virtual int Read(std::uint8_t* data, int max) = 0;
    // Waits at most timeoutMs for the device to take the bytes; returns how many it took.
    virtual int Write(const std::uint8_t* data, int n, int timeoutMs) = 0;
    // Bytes waiting in the driver in each direction; 0 when closed or unknown.
    virtual int InQueue() const = 0;
    virtual int OutQueue() const = 0;
    virtual std::string LastError() const = 0;
    // Records what crosses the line from now on (null: nothing); a stand-in may ignore it.
    virtual void SetTrace(SerialTrace* trace) { (void)trace; }
};

}  // namespace klr
