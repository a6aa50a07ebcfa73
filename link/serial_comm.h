// cmcComm: the numbered serial port of the cloning link, with a transmit queue that its own task
// hands to the device in slices the device's buffer can take.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "link/byte_buffer.h"
#include "link/task.h"
#include "platform/serial_device.h"
#include "platform/serial_drain.h"
#include "platform/serial_port.h"

namespace klr {

class cmcComm {
public:
    static constexpr int kInputQueueSize = 32000;
    static constexpr int kOutputQueueSize = 1024;  // also the largest single write
    static constexpr int kWriteConstantMs = 3000;

    // Without a device a real SerialPort is used.
    explicit cmcComm(cmcTaskScheduler& scheduler, std::unique_ptr<SerialDevice> device = nullptr);
    ~cmcComm();
    cmcComm(const cmcComm&) = delete;
    cmcComm& operator=(const cmcComm&) = delete;

    // Port n maps to a device path through this lookup (default: SerialDeviceForPort).
    void SetPortLookup(PortOverride lookup) { lookup_ = std::move(lookup); }
    // Records the line's traffic in trace from now on; null stops recording.
    void SetTrace(SerialTrace* trace) { device_->SetTrace(trace); }
    // Modem lines applied at open: RTS on and DTR off unless changed here.
    void SetModemLines(bool rts, bool dtr);
    // How the drain before a close waits (default: the thread sleeps); tests count instead.
    void SetSleep(std::function<void(int ms)> sleep) { sleep_ = std::move(sleep); }

    // settings: "baud,parity,data bits,stop bits", for example "9600,N,8,1".
    bool Open(int port, const std::string& settings);
    void Close();
    // Drops what waits in either direction, then closes: an operation stopped by the user.
    void Abandon();
    // Queues bytes for the transmit task; nothing happens when the port is closed.
    void Send(const std::uint8_t* data, int n);
    void Send(const cmcBuff& bytes) { Send(bytes.Data(), bytes.Length()); }
    int Read(std::uint8_t* data, int max);

    bool IsOpen() const { return open_; }
    int InQueue() const;
    int OutQueue() const;
    int Pending() const { return OutQueue() + queue_.Length(); }
    int Free() const;
    bool WriteFailed() const { return writeFailed_; }

    int Port() const { return port_; }
    const std::string& DevicePath() const { return path_; }
    // Why the last Open failed, in words a user can act on.
    const std::string& LastError() const { return error_; }
    const SerialConfig& Config() const { return config_; }
    // Per-byte write allowance in ms (100000 / baud).
    int WriteMultiplier() const { return writeMultiplier_; }

private:
    void Pump(cmcTask& task);
    // A real adapter closed with bytes in flight cuts the frame's tail (a speed change closes
    // the port right after its frame): waits as DrainBounded does, once bytes were written.
    void Drain();

    std::unique_ptr<SerialDevice> device_;
    PortOverride lookup_;
    bool open_ = false;
    int port_ = 0;
    bool writeFailed_ = false;
    bool written_ = false;  // bytes went to the device since the port opened
    std::function<void(int ms)> sleep_;
    std::string path_;
    std::string error_;
    SerialConfig config_;
    int writeMultiplier_ = 10;
    cmcBuff queue_;
    cmcTask pump_;
};

}  // namespace klr
