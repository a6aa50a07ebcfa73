// frmCom: the adjust utility's serial port, a real device found by port number.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "adjust/adjust_port.h"
#include "platform/serial_port.h"

namespace klr {

class frmCom : public AdjustPort {
public:
    static constexpr int kReceiveBuffer = 32760;
    static constexpr int kTransmitBuffer = 1024;

    // Without a port a real SerialPort is used; a test may pass one whose queue it controls.
    explicit frmCom(std::unique_ptr<SerialPort> port = nullptr);
    ~frmCom() override { comOpen(false); }

    void comOpen(bool open) override;
    bool IsOpen() const override { return port_->IsOpen(); }
    void Reset() override { SetBaud(9600); }
    void HighSpeedBRatioSet() override { SetBaud(38400); }
    int BaudRate() const override { return baud_; }
    int InBufferCount() override;
    std::vector<std::uint8_t> ReadAll() override;
    bool Output(const std::vector<std::uint8_t>& bytes) override;
    int OutBufferFree() override;

    // "9600,N,8,1".
    std::string Settings() const { return std::to_string(baud_) + ",N,8,1"; }
    // The device behind PortNo, and why the last open failed (a hint the technician can act on).
    std::string DevicePath() const;
    std::string OpenProblem() const override { return openError_; }
    void SetTrace(SerialTrace* trace) override { port_->SetTrace(trace); }
    std::string DeviceName() const override { return DevicePath(); }
    // Descriptor to watch for received bytes; -1 while closed.
    int Fd() const { return port_->Fd(); }
    // How the drain before a close or a speed change waits (default: the thread sleeps).
    void SetSleep(std::function<void(int ms)> sleep) { sleep_ = std::move(sleep); }

private:
    void SetBaud(int baud);
    // The line is gone: report it as unreachable, with the device and the cause.
    void LineLost(const std::string& cause);
    bool Apply();
    // Before a close or a speed change, once bytes were written: a real adapter would cut the
    // last frame's tail (the speed-change frame is followed at once by the new speed).
    void Drain();

    std::unique_ptr<SerialPort> port_;
    std::function<void(int ms)> sleep_;
    bool written_ = false;  // bytes went out since the port opened or last drained
    int baud_ = 9600;
    std::string openError_;
};

}  // namespace klr
