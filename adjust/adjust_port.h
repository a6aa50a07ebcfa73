// The byte port the adjust link drives: frmCom over a serial device, or a test's stand-in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace klr {

class SerialTrace;

class AdjustPort {
public:
    virtual ~AdjustPort() = default;

    // Opens (true) or closes (false) the port of PortNo; a failed open sets errCannotOpen.
    virtual void comOpen(bool open) = 0;
    virtual bool IsOpen() const = 0;
    // 9600 baud and 38400 baud, each with DTR and RTS on.
    virtual void Reset() = 0;
    virtual void HighSpeedBRatioSet() = 0;
    virtual int BaudRate() const = 0;
    // Bytes waiting in the receive buffer, and all of them taken at once.
    virtual int InBufferCount() = 0;
    virtual std::vector<std::uint8_t> ReadAll() = 0;
    // Queues bytes for sending; false when the port cannot take them.
    virtual bool Output(const std::vector<std::uint8_t>& bytes) = 0;
    virtual int OutBufferFree() = 0;
    // Why the last open failed or the line was lost, in words the technician can act on;
    // empty when unknown.
    virtual std::string OpenProblem() const { return {}; }
    // Records the line's traffic from now on (null: stops); a stand-in may ignore it.
    virtual void SetTrace(SerialTrace* trace) { (void)trace; }
    // The device behind PortNo; empty when there is none to name.
    virtual std::string DeviceName() const { return {}; }

    int PortNo = 1;
    bool errCannotOpen = false;
    bool errOverflow = false;
};

}  // namespace klr
