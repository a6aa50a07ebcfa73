// Steps of the adjust link's operations.
#include "adjust/hcf3_sequence.h"

#include <algorithm>
#include <cstdio>

namespace klr {

namespace {
// Up to three sends for an E8 that expects an answer; every other operation sends once.
constexpr int kE8AnswerRetries = 2;
constexpr std::size_t kInfoStart = 7;  // information block within the identify answer frame
// Offset within the information block, so the byte checked is a[42] of the answer frame.
constexpr std::size_t kModelCheckByte = 35;
}  // namespace

void clsCmcHcf3Sequence::easyReset(int portNo) {
    ComPortNo = portNo;
    Reset();
}

bool clsCmcHcf3Sequence::easyIdentify() {
    Operation = HcfOperation::Identify;
    return start();
}

bool clsCmcHcf3Sequence::easyCloneRead() {
    Operation = HcfOperation::CloneRead;
    return start();
}

bool clsCmcHcf3Sequence::easyCloneWrite() {
    Operation = HcfOperation::CloneWrite;
    return start();
}

bool clsCmcHcf3Sequence::easySendE8NoAnswer(const std::string& hex) {
    Operation = HcfOperation::E8;
    e8HexStrToSend = hex;
    e8AnsRequired = false;
    return start();
}

bool clsCmcHcf3Sequence::easySendE8ReqAnswer(const std::string& hex) {
    Operation = HcfOperation::E8;
    e8HexStrToSend = hex;
    e8AnsRequired = true;
    return start();
}

// The error is kept. The hold timer lets task close an idle port after comHoldReload ms; 0 keeps
// it open.
void clsCmcHcf3Sequence::Standby() {
    running_ = false;
    step_ = kFirstStep;
    hold_.SetCounter(comHoldReload);
}

// The port and hold timer are left as they are.
void clsCmcHcf3Sequence::Reset() {
    running_ = false;
    step_ = kFirstStep;
    error = HcfSeqError::None;
    drv_.Reset();
}

bool clsCmcHcf3Sequence::start() {
    if (running_) return false;
    // Changing the port number closes the old port before the new number is set.
    if (port_.PortNo != ComPortNo && port_.IsOpen()) port_.comOpen(false);
    port_.PortNo = ComPortNo;
    if (!port_.IsOpen()) {
        port_.comOpen(true);
        if (!port_.IsOpen()) return false;  // errCannotOpen is reported by the heartbeat
        // A freshly opened port starts with a clean driver, so no stale wait can block the first
        // step.
        drv_.Reset();
    }
    error = HcfSeqError::None;
    step_ = kFirstStep;
    running_ = true;
    return true;
}

// Returns false so that CheckIdentify can end with return Fail(...).
bool clsCmcHcf3Sequence::Fail(HcfSeqError e) {
    error = e;
    running_ = false;
    step_ = kFirstStep;
    hold_.SetCounter(comHoldReload);
    return false;
}

bool clsCmcHcf3Sequence::CheckIdentify() {
    if (drv_.nowError() != HcfDrvError::None) return Fail(HcfSeqError::Driver);
    const std::vector<std::uint8_t>& a = drv_.ansInfo;
    // ansInfo holds the whole E1 frame (EF EE E1 …), so indices 3 to 6 are the model and sub
    // words.
    if (a.size() < kInfoStart) return Fail(HcfSeqError::Driver);
    char m[8], s[8];
    // Bytes 0x12 0x34 become "1234", the same form as radioNameM.
    std::snprintf(m, sizeof m, "%02X%02X", a[3], a[4]);
    std::snprintf(s, sizeof s, "%02X%02X", a[5], a[6]);
    ansNameM = m;
    ansNameS = s;
    if (ansNameM != radio_.radioNameM) return Fail(HcfSeqError::ModelWord);
    if (a.size() <= kInfoStart + kModelCheckByte || a[kInfoStart + kModelCheckByte] != 0x05)
        return Fail(HcfSeqError::Incompatible);
    // An accepted sub word replaces radionameS, which the following E2, E3 and E8 commands carry.
    if (CheckSubNameLegal && CheckSubNameLegal(ansNameS)) radio_.radionameS = ansNameS;
    return true;
}

void clsCmcHcf3Sequence::task() {
    if (!running_) {
        if (comHoldReload > 0 && port_.IsOpen() && hold_.counter() == 0) port_.comOpen(false);
        return;
    }
    // A step runs only when the driver is idle, that is after the previous command's echo or
    // answer, or after its error.
    if (!drv_.Idle()) return;
    // Post-increment: this heartbeat runs step, and the next runs step+1. For example, CloneRead
    // at step 7 runs Standby (6) again.
    const int step = step_++;
    // The operation's step for this heartbeat; past the last one, the last one again.
    auto stepOf = [step](auto last) {
        return static_cast<decltype(last)>(std::min(step, static_cast<int>(last)));
    };
    auto driverFailed = [&] { return drv_.nowError() != HcfDrvError::None; };
    auto standbyUnlessFailed = [&] {
        if (driverFailed())
            Fail(HcfSeqError::Driver);
        else
            Standby();
    };

    switch (Operation) {
    case HcfOperation::Identify:
        switch (stepOf(IdentifyStep::Check)) {
        case IdentifyStep::Identify:
            // Identify is never retried.
            drv_.retryCount = 0;
            drv_.StartIdentify();
            return;
        case IdentifyStep::Check:
            if (CheckIdentify()) Standby();
            return;
        }
        return;

    case HcfOperation::CloneRead:
        switch (stepOf(CloneReadStep::Standby)) {
        case CloneReadStep::Identify:
            drv_.retryCount = 0;
            drv_.StartIdentify();
            return;
        case CloneReadStep::CheckAndChangeSpeed:
            // The radio changes its speed on this command and does not answer it.
            if (CheckIdentify()) drv_.StartE8("0109", false);
            return;
        case CloneReadStep::HighSpeed:
            // The error must be read before drv_.Reset, which clears nowError.
            if (driverFailed()) {
                Fail(HcfSeqError::Driver);
                return;
            }
            drv_.Reset();
            port_.HighSpeedBRatioSet();
            return;
        case CloneReadStep::Read:
            // The preamble goes out at the new speed, right before the E2 request.
            drv_.SendFE(PreambleCount());
            drv_.StartCloneRead();
            return;
        case CloneReadStep::NormalSpeed: {
            // Captured before Reset for the same reason; the port is reset whether or not the read
            // failed.
            bool failed = driverFailed();
            if (!failed) drv_.Reset();
            port_.Reset();
            if (failed) Fail(HcfSeqError::Driver);
            return;
        }
        case CloneReadStep::Standby:
            drv_.SendFE(PreambleCount());
            Standby();
            return;
        }
        return;

    case HcfOperation::CloneWrite:
        switch (stepOf(CloneWriteStep::Standby)) {
        case CloneWriteStep::Identify:
            drv_.retryCount = 0;
            drv_.StartIdentify();
            return;
        case CloneWriteStep::CheckAndWrite:
            if (CheckIdentify()) drv_.StartCloneWrite();
            return;
        case CloneWriteStep::Standby: standbyUnlessFailed(); return;
        }
        return;

    case HcfOperation::E8:
        switch (stepOf(E8Step::Standby)) {
        case E8Step::Send:
            // Without an answer wait there is nothing to retry.
            drv_.retryCount = e8AnsRequired ? kE8AnswerRetries : 0;
            drv_.StartE8(e8HexStrToSend, e8AnsRequired);
            return;
        case E8Step::Standby: standbyUnlessFailed(); return;
        }
        return;

    case HcfOperation::Standby:
    // No steps: the operation ends at once.
    case HcfOperation::None: Standby(); return;
    }
}

}  // namespace klr
