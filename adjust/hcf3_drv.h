// The adjust link's frame driver: sends one frame, waits for its echo and then for the answer,
// checks what comes back and keeps the result for the sequencer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "adjust/adjust_port.h"
#include "adjust/radio.h"
#include "adjust/tick.h"

namespace klr {

enum class HcfDrvError : int {
    None = 0,
    NoEcho = 1,  // nothing came back on the one-wire cable: the port cannot be reached
    NoAnswer = 2,
    IllegalData = 3,
    DataCounter = 4,
    DataOverflow = 5,  // a data frame addressed outside the image
    Reserved = 6,      // never produced, but it has a report
    WriteRefused = 7,
    SendRefused = 8,
};

enum class HcfWorkMode : int { Idle = 0, Identify = 1, CloneRead = 2, CloneWrite = 3, WriteEnd = 4, E8 = 5 };
enum class HcfWait : int { None = 0, Echo = 1, Answer = 2 };

class clsCmcHcf3Drv {
public:
    static constexpr int kEchoLimitMs = 1000;
    static constexpr int kAnswerLimitMs = 1200;
    static constexpr std::size_t kMaxFrame = 521;

    clsCmcHcf3Drv(clsCmcRadio& radio, AdjustPort& port) : myEep(radio.eep), radio_(radio), port_(port) {}

    HcfWorkMode workMode() const { return workMode_; }
    // Also decides whether an answer is expected (identify, clone read and write end).
    void SetWorkMode(HcfWorkMode mode);
    bool waitAnswer = false;
    int retryCount = 0;
    HcfWait waitState() const { return waitState_; }

    HcfDrvError nowError() const { return nowError_; }
    HcfDrvError lastError() const { return lastError_; }
    // A real error also becomes lastError and ends every wait.
    void SetNowError(HcfDrvError error);

    int sizDataOfPacket = 16;
    int dataFrameCounter = 0;
    int nextWriteAddress = -1;
    int lastAddressReceived = -1;
    int framesReceived_ = 0;  // data frames of this read, not wrapped like the counter
    std::vector<std::uint8_t> ansInfo;
    std::vector<std::uint8_t> varLastE8Answer;
    int lastE8SubCommand = -1;
    clsCmcEeprom& myEep;

    bool Idle() const { return waitState_ == HcfWait::None; }
    bool SendEnable();
    // Sends FE FE EE EF, the payload, FD, then waits for the echo; false when refused.
    bool Send(const std::vector<std::uint8_t>& payload);
    bool RetrySend();
    void SendFE(int count);
    void read(const std::vector<std::uint8_t>& bytes);
    void task();
    void Reset();
    void ClearRxBuffer() {
        rx_.clear();
        frameOpen_ = false;
    }

    // The operations the sequencer starts; each false when the frame could not be sent.
    bool StartIdentify();
    bool StartCloneRead();
    bool StartCloneWrite();
    bool StartE8(const std::string& adjustHex, bool answer);

private:
    bool SendCommand(std::uint8_t command, const std::string& secondWord, const std::string& tail);
    void AfterEcho();
    bool SendNextDataFrame();
    void Receive(const std::vector<std::uint8_t>& bytes);
    void CheckFrame(const std::vector<std::uint8_t>& f);
    bool CheckE4(const std::vector<std::uint8_t>& f);
    bool CheckE5(const std::vector<std::uint8_t>& f);
    void Finish();

    clsCmcRadio& radio_;
    AdjustPort& port_;
    HcfWorkMode workMode_ = HcfWorkMode::Idle;
    HcfWait waitState_ = HcfWait::None;
    HcfDrvError nowError_ = HcfDrvError::None;
    HcfDrvError lastError_ = HcfDrvError::None;
    clsCmcTick tick_;
    std::vector<std::uint8_t> lastFrame_;
    int retriesLeft_ = 0;
    std::vector<std::pair<int, int>> writeRanges_;
    std::size_t writeRange_ = 0;
    std::vector<std::uint8_t> rx_;
    bool frameOpen_ = false;
};

}  // namespace klr
