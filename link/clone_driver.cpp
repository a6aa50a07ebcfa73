// Clone driver state machine.
#include "link/clone_driver.h"

#include <algorithm>

namespace klr {

// The task's step calls back into this object, so the destructor stops the task, with an interval
// of -1, before it closes the port.
cmcCloneDrv::cmcCloneDrv(cmcTaskScheduler& scheduler, std::unique_ptr<SerialDevice> device)
    : comm_(scheduler, std::move(device)), tick_(scheduler.GetClock()), task_(scheduler) {
    task_.SetStep([this](cmcTask& task) { Step(task); });
}

cmcCloneDrv::~cmcCloneDrv() {
    task_.SetInterval(-1);
    comm_.Close();
}

bool cmcCloneDrv::StartIdentify(Completion done) {
    return Start(CloneKind::Identify, nullptr, std::move(done));
}

bool cmcCloneDrv::StartRead(Completion done) { return Start(CloneKind::Read, nullptr, std::move(done)); }

bool cmcCloneDrv::StartWrite(const cmcEeprom& source, Completion done) {
    return Start(CloneKind::Write, &source, std::move(done));
}

// This refuses to start while busy. The result starts as PortFailed, but every route to Report
// sets its own code. A read or identify gets an image of end_+1 bytes, so addresses up to end_ can
// be stored; a write copies the source. Setting the 10 ms interval is what starts the stepping.
bool cmcCloneDrv::Start(CloneKind kind, const cmcEeprom* source, Completion done) {
    if (IsBusy()) return false;
    done_ = std::move(done);
    dataFrames_ = 0;
    kind_ = kind;
    result_ = std::make_unique<cloneResult>();
    result_->kind = kind;
    result_->code = CloneCode::PortFailed;
    result_->firstWord = static_cast<std::int32_t>(model_);
    result_->secondWord = static_cast<std::int32_t>(second_);
    if (source) {
        result_->image.SetSize(source->Size());
        result_->image.Assign(*source);
    } else {
        result_->image.SetSize(std::max(end_ + 1, 0));
    }
    totalBytes_ = 0;
    nextAddress_ = start_;
    lastAddress_ = -1;
    // A write runs the speed script too: the radio must be at the transfer's speed before E3.
    state_ = kind == CloneKind::Identify ? DriverState::Start : DriverState::SpeedScript;
    task_.SetInterval(kStepMs);
    return true;
}

// This runs one piece of the speed script per call. For "(9600,N,8,1)FEFE…FD", the first call
// reopens the port with 9600,N,8,1 and removes that prefix; the next call sends the hex up to the
// next "(" or the end. A failed open clears the rest of the script, so nothing more is sent.
bool cmcCloneDrv::RunScript() {
    if (!script_.empty() && script_[0] == '(') {
        std::size_t close = script_.find(')');
        std::string settings = script_.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        script_.erase(0, close == std::string::npos ? script_.size() : close + 1);
        comm_.Close();
        if (!comm_.Open(port_, settings)) {
            result_->portError = comm_.LastError();
            script_.clear();
            return false;
        }
        return true;
    }
    std::size_t next = script_.find('(');
    cmcBuff bytes;
    AppendHexText(bytes, std::string_view(script_).substr(0, next));
    comm_.Send(bytes);
    totalBytes_ += bytes.Length();
    script_.erase(0, next == std::string::npos ? script_.size() : next);
    return true;
}

void cmcCloneDrv::SendRequest(std::uint8_t command) {
    BuildRequest(staged_, command, commandPreamble_, model_, second_);
    comm_.Send(staged_);
    totalBytes_ += staged_.Length();
    staged_.Clear();
    // Bytes that were queued or half-framed before the request are dropped, so they cannot be
    // taken for its answer.
    receiveQueue_.Clear();
    receiver_.Clear();
}

// This reads at most kReadBlock bytes per step and feeds all of them, and a later frame replaces
// an earlier one. An overflow yields a single 00, which is too short for the identify and
// acknowledgement checks, so it ends as a failure.
bool cmcCloneDrv::ReceiveAnswer(cmcBuff& answer) {
    std::uint8_t block[kReadBlock];
    int n = comm_.Read(block, kReadBlock);
    totalBytes_ += n;
    receiveQueue_.Append(block, n);
    bool arrived = false;
    for (int b; (b = receiveQueue_.TakeFirst()) >= 0;) {
        switch (receiver_.Feed(static_cast<std::uint8_t>(b))) {
        case FrameReceiver::Event::Frame:
            answer.Assign(receiver_.Frame());
            arrived = true;
            break;
        case FrameReceiver::Event::Overflow:
            answer.Clear();
            answer.Append(0x00);
            arrived = true;
            break;
        case FrameReceiver::Event::None: break;
        }
    }
    return arrived;
}

void cmcCloneDrv::ReceiveRead(bool& progress) {
    std::uint8_t block[kReadBlock];
    int n = comm_.Read(block, kReadBlock);
    totalBytes_ += n;
    receiveQueue_.Append(block, n);
    ReadTarget target{start_, end_, &result_->image, &result_->received, dataFrames_, lastAddress_};
    // Feeding stops once a frame moves the state to Finish, and an end frame that checks out does
    // so with Success; any bytes after it stay queued.
    for (int b; state_ == DriverState::ReceiveRead && (b = receiveQueue_.TakeFirst()) >= 0;) {
        FrameReceiver::Event e = receiver_.Feed(static_cast<std::uint8_t>(b));
        if (e == FrameReceiver::Event::Overflow) {
            Finish(CloneCode::IllegalData);
        } else if (e == FrameReceiver::Event::Frame) {
            // The count is refreshed for every frame, so the end frame is compared with the data
            // frames accepted so far.
            target.framesAccepted = dataFrames_;
            CloneCode code = CheckReadFrame(receiver_.Frame(), target);
            if (code == CloneCode::DataAccepted) {
                ++dataFrames_;
                lastAddress_ = target.lastAddress;
                progress = true;
            } else {
                Finish(code);
            }
        }
    }
}

void cmcCloneDrv::StepWrite(bool& progress) {
    if (staged_.Empty()) {
        if (nextAddress_ <= end_) {
            // Frames carry up to kDataFrameBytes: with nextAddress_ 8184 and end_ 8191, the last
            // frame holds 8 bytes.
            int n = std::min(kDataFrameBytes, end_ - nextAddress_ + 1);
            BuildDataFrame(staged_, dataPreamble_, nextAddress_, result_->image.Data() + nextAddress_, n);
            nextAddress_ += n;
        } else if (comm_.Pending() == 0) {
            state_ = DriverState::SendEnd;
            return;
        }
    }
    // A frame is sent only when the port has room for all of it, so it is never sent in part;
    // until then the step makes no progress.
    if (!staged_.Empty() && staged_.Length() <= comm_.Free()) {
        comm_.Send(staged_);
        totalBytes_ += staged_.Length();
        ++dataFrames_;
        staged_.Clear();
        progress = true;
    }
}

void cmcCloneDrv::Step(cmcTask& task) {
    // Progress defaults to true. Waiting states clear it, and any change of state sets it again.
    // Each progress restarts the timer, so a state that waits kLimitMs without progress
    // (kAckLimitMs after the end frame) ends with TimeOut.
    bool progress = true;
    std::uint32_t limit = kLimitMs;
    DriverState before = state_;
    cmcBuff answer;
    switch (state_) {
    case DriverState::Start: state_ = DriverState::SpeedScript; break;
    case DriverState::SpeedScript:
        if (!RunScript())
            Finish(CloneCode::PortFailed);
        else if (script_.empty())
            state_ = DriverState::OpenPort;
        break;
    case DriverState::OpenPort:
        comm_.Close();
        if (!comm_.Open(port_, settings_)) {
            result_->portError = comm_.LastError();
            Finish(CloneCode::PortFailed);
        } else {
            state_ = kind_ == CloneKind::Read    ? DriverState::SendReadRequest
                     : kind_ == CloneKind::Write ? DriverState::SendWriteRequest
                                                 : DriverState::SendIdentify;
        }
        break;
    case DriverState::SendIdentify:
        SendRequest(kCmdIdentify);
        state_ = DriverState::AwaitIdentify;
        break;
    case DriverState::AwaitIdentify:
        progress = false;
        if (ReceiveAnswer(answer)) {
            bool ok = CheckIdentifyAnswer(answer, result_->firstWord, result_->secondWord, result_->info);
            Finish(ok ? CloneCode::Success : CloneCode::IllegalData);
        }
        break;
    case DriverState::SendReadRequest:
        SendRequest(kCmdReadRequest);
        state_ = DriverState::ReceiveRead;
        break;
    case DriverState::ReceiveRead:
        progress = false;
        ReceiveRead(progress);
        break;
    case DriverState::SendWriteRequest:
        SendRequest(kCmdWriteRequest);
        state_ = DriverState::SendData;
        break;
    case DriverState::SendData:
        progress = false;
        StepWrite(progress);
        break;
    case DriverState::SendEnd:
        BuildEndFrame(staged_, dataFrames_, endCount_);
        comm_.Send(staged_);
        totalBytes_ += staged_.Length();
        staged_.Clear();
        // The acknowledgement wait gets the longer limit, and the timer starts with it because
        // this step changes state.
        limit = kAckLimitMs;
        state_ = DriverState::AwaitWriteAck;
        break;
    case DriverState::AwaitWriteAck:
        progress = false;
        if (ReceiveAnswer(answer))
            Finish(CheckWriteAck(answer) ? CloneCode::Success : CloneCode::WriteRefused);
        break;
    case DriverState::Finish:
        progress = false;
        if (comm_.Pending() == 0) state_ = DriverState::Report;
        break;
    default: state_ = DriverState::Idle; break;
    }
    if (state_ != before) progress = true;
    if (progress) {
        tick_.Start(limit);
    } else if (tick_.Remaining() == 0) {
        // A port that never drains must not hold the driver (and the user) forever.
        bool draining = state_ == DriverState::Finish;
        Finish(CloneCode::TimeOut);
        if (draining) state_ = DriverState::Report;
    }
    // Once more than 1024 bytes are still queued, the consumed front is dropped by copying the
    // live bytes out.
    if (receiveQueue_.Length() > 1024) receiveQueue_.Compact();

    // A failed port write overrides whatever code this step set and reports at once, skipping the
    // drain.
    if (comm_.WriteFailed()) {
        result_->code = CloneCode::WriteFailed;
        state_ = DriverState::Report;
    }
    if (state_ == DriverState::Report) {
        comm_.Close();
        state_ = DriverState::Idle;
        // The result and the completion are moved out first, so the completion can call Start
        // again; IsBusy is already false and Start builds a new result_. The record passed in is
        // freed right after the completion returns.
        std::unique_ptr<cloneResult> result = std::move(result_);
        Completion done = std::move(done_);
        done_ = nullptr;
        if (done) done(*result);
        result.reset();
        // A completion may already have started the next operation; its buffers stay.
        if (state_ == DriverState::Idle) {
            receiveQueue_.Clear();
            receiver_.Clear();
            staged_.Clear();
        }
    }
    // Stepping stops only when the completion did not start a new operation.
    if (state_ == DriverState::Idle) task.SetInterval(-1);
}

}  // namespace klr
