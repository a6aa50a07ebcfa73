// SerialPort: a real serial device over termios (raw, exclusive, non-blocking reads, bounded
// writes), and the mapping from a port number to a device path.
#pragma once

#include <termios.h>

#include <functional>
#include <string>

#include "platform/serial_device.h"

namespace klr {

class SerialPort : public SerialDevice {
public:
    SerialPort() = default;
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    bool Open(const std::string& path) override;
    void Close() override;
    bool IsOpen() const override { return fd_ >= 0; }
    bool Configure(const SerialConfig& config) override;
    // Devices without modem lines (pseudo-terminals) accept this as done.
    bool SetModemLines(bool rts, bool dtr);
    bool Purge() override;
    int Read(std::uint8_t* data, int max) override;
    int Write(const std::uint8_t* data, int n, int timeoutMs) override;
    int InQueue() const override;
    int OutQueue() const override;
    // Why the line is gone (the far end hung up, the device failed or vanished), in plain words;
    // empty while it is usable. Never waits: a hang-up with no bytes waiting shows here only.
    std::string LineLost() const;
    std::string LastError() const override { return error_; }
    void SetTrace(SerialTrace* trace) override { trace_ = trace; }

    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }

private:
    bool Fail(const std::string& what, int err);

    int fd_ = -1;
    termios original_{};
    bool haveOriginal_ = false;
    std::string path_;
    std::string error_;
    SerialTrace* trace_ = nullptr;
    bool hangUpTraced_ = false;  // once per open: a hung-up line reports it on every read
};

// Line speeds the port accepts (the radio uses 9600 and 38400).
bool IsSupportedBaud(unsigned baud);

// A per-port override (for example from the settings file); an empty text means none.
using PortOverride = std::function<std::string(int port)>;

// Device path of port n (1..99): the override, else the environment variable KLR52M_COM<n>,
// else /dev/ttyUSB<n-1> (the first USB serial adapter is port 1).
std::string SerialDeviceForPort(int port, const PortOverride& override = {});

}  // namespace klr
