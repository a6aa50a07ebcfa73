// cmcCloneDrv: the clone driver. A state machine stepped every 10 ms that identifies the radio,
// reads its image or writes one, and hands a result record to a completion callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "link/byte_buffer.h"
#include "link/clone_frames.h"
#include "link/clone_result.h"
#include "link/serial_comm.h"
#include "link/task.h"
#include "link/tick.h"

namespace klr {

// The driver's states, by their documented numbers.
enum class DriverState : std::uint8_t {
    Idle = 0,
    Start = 1,
    SpeedScript = 2,
    OpenPort = 3,
    SendIdentify = 4,
    AwaitIdentify = 5,
    SendReadRequest = 6,
    ReceiveRead = 7,
    SendWriteRequest = 8,
    SendData = 9,
    SendEnd = 10,
    AwaitWriteAck = 11,
    Finish = 12,
    Report = 13,
};

class cmcCloneDrv {
public:
    // Called once per operation; the record is freed when it returns.
    using Completion = std::function<void(cloneResult& result)>;
    static constexpr int kStepMs = 10;
    static constexpr int kLimitMs = 1000;
    static constexpr int kAckLimitMs = 2000;
    static constexpr int kReadBlock = 256;

    explicit cmcCloneDrv(cmcTaskScheduler& scheduler, std::unique_ptr<SerialDevice> device = nullptr);
    ~cmcCloneDrv();
    cmcCloneDrv(const cmcCloneDrv&) = delete;
    cmcCloneDrv& operator=(const cmcCloneDrv&) = delete;

    void SetTarget(unsigned model, unsigned second) {
        model_ = model;
        second_ = second;
    }
    void SetRange(int start, int end) {
        start_ = start;
        end_ = end;
    }
    void SetPort(int port, const std::string& settings) {
        port_ = port;
        settings_ = settings;
    }
    void SetPreambles(int command, int data) {
        commandPreamble_ = command;
        dataPreamble_ = data;
    }
    void SetEndCount(bool on) { endCount_ = on; }
    void SetSpeedScript(const std::string& script) { script_ = script; }

    // Each returns false, changing nothing, while an operation runs.
    bool StartIdentify(Completion done);
    bool StartRead(Completion done);
    bool StartWrite(const cmcEeprom& source, Completion done);
    bool IsBusy() const { return state_ != DriverState::Idle; }

    DriverState State() const { return state_; }
    int DataFrames() const { return dataFrames_; }
    long TotalBytes() const { return totalBytes_; }
    cmcComm& Comm() { return comm_; }

private:
    bool Start(CloneKind kind, const cmcEeprom* source, Completion done);
    void Step(cmcTask& task);
    bool RunScript();
    void SendRequest(std::uint8_t command);
    // Single-answer rule: the latest complete frame of this step (00 after an overflow).
    bool ReceiveAnswer(cmcBuff& answer);
    // Frames of a clone read, checked one by one; true while the read goes on.
    void ReceiveRead(bool& progress);
    void StepWrite(bool& progress);
    void Finish(CloneCode code) {
        result_->code = code;
        state_ = DriverState::Finish;
    }

    unsigned model_ = kModelCode;
    unsigned second_ = 0;
    int start_ = 0;
    int end_ = kImageSize - 1;
    int port_ = 1;
    std::string settings_ = "9600,n,8,1";
    int commandPreamble_ = 12;
    int dataPreamble_ = 0;
    CloneKind kind_ = CloneKind::None;
    bool endCount_ = true;
    cmcComm comm_;
    cmcBuff receiveQueue_;
    FrameReceiver receiver_;
    cmcBuff staged_;
    std::string script_;
    long totalBytes_ = 0;
    int dataFrames_ = 0;
    int nextAddress_ = 0;
    int lastAddress_ = -1;  // of the last data frame a read accepted
    std::unique_ptr<cloneResult> result_;
    Completion done_;
    DriverState state_ = DriverState::Idle;
    cmcTick tick_;
    cmcTask task_;
};

}  // namespace klr
