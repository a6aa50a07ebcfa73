// The adjust link's operations (identify, clone read and write, E8) as steps the heartbeat runs
// one at a time whenever the frame driver is idle, and the port's hold time.
#pragma once

#include <functional>
#include <string>

#include "adjust/adjust_port.h"
#include "adjust/hcf3_drv.h"
#include "adjust/radio.h"
#include "adjust/tick.h"

namespace klr {

enum class HcfOperation : int { None = 0, Identify = 1, CloneRead = 2, CloneWrite = 3, E8 = 4, Standby = 6 };

enum class HcfSeqError : int {
    None = 0,
    ModelWord = 1,     // the identify answer carries another model word
    Version = 2,       // has a report, never produced
    Incompatible = 3,  // byte 35 of the information block is not 05
    Driver = 4,
};

// The steps of each operation, numbered from 1 in the order the heartbeat runs them; once the
// last step is reached, every further heartbeat runs it.
enum class IdentifyStep : int { Identify = 1, Check = 2 };
enum class CloneReadStep : int {
    Identify = 1,
    CheckAndChangeSpeed = 2,
    HighSpeed = 3,
    Read = 4,
    NormalSpeed = 5,
    Standby = 6,
};
enum class CloneWriteStep : int { Identify = 1, CheckAndWrite = 2, Standby = 3 };
enum class E8Step : int { Send = 1, Standby = 2 };

class clsCmcHcf3Sequence {
public:
    clsCmcHcf3Sequence(clsCmcRadio& radio, AdjustPort& port, clsCmcHcf3Drv& drv)
        : radio_(radio), port_(port), drv_(drv) {}

    int ComPortNo = 1;
    HcfOperation Operation = HcfOperation::None;
    std::string e8HexStrToSend;
    bool e8AnsRequired = false;
    bool OpRunning() const { return running_; }
    AdjustPort& port() { return port_; }
    HcfSeqError error = HcfSeqError::None;
    std::string ansNameM, ansNameS;
    int comHoldReload = 0;
    // True for a sub-word the radio may use in place of the configured one.
    std::function<bool(const std::string&)> CheckSubNameLegal = [](const std::string& s) {
        return s.substr(0, 4) != "0100";
    };

    void easyReset(int portNo);
    bool easyIdentify();
    bool easyCloneRead();
    bool easyCloneWrite();
    bool easySendE8NoAnswer(const std::string& hex);
    bool easySendE8ReqAnswer(const std::string& hex);
    void Standby();
    // Drops the running operation and its error.
    void Reset();
    // Opens the port when needed and runs the operation set in Operation; false when it cannot.
    bool start();
    void task();

    // FE bytes sent before a request: longer at the higher speed so the radio can lock on.
    int PreambleCount() const { return static_cast<int>(port_.BaudRate() * 10 / 10000.0 + 1.5); }

private:
    bool Fail(HcfSeqError e);
    bool CheckIdentify();

    clsCmcRadio& radio_;
    AdjustPort& port_;
    clsCmcHcf3Drv& drv_;
    static constexpr int kFirstStep = 1;
    bool running_ = false;
    int step_ = kFirstStep;  // the step the next heartbeat runs
    clsCmcTick hold_;
};

}  // namespace klr
