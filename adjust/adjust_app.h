// The adjust utility without its window: link, console and radio class wired together, the
// 50 ms heartbeat, the settings and the menu actions. The window only shows what this holds.
#pragma once

#include <string>

#include "adjust/adjust_port.h"
#include "adjust/change_log.h"
#include "adjust/clone_err.h"
#include "adjust/console.h"
#include "adjust/hcf3_drv.h"
#include "adjust/hcf3_sequence.h"
#include "adjust/ind_op.h"
#include "adjust/profile_io.h"
#include "adjust/radio.h"

namespace klr {

inline constexpr const char* kAdjustSubTitle = "Adjust Utility for TR-R52M(MPT)";
inline constexpr int imdMinComPortNum = 1;
inline constexpr int imdmaxComPortNum = 10;
inline constexpr int kHeartbeatMs = 50;

class AdjustApp {
public:
    // The settings file lives in profileFolder (the executable's folder in the program).
    // The change log's files go to logFolder (none when empty).
    AdjustApp(AdjustPort& port, const std::string& profileFolder, const std::string& logFolder = {});

    void LoadSettings();
    void SaveSettings();

    int ComPort() const { return seq.ComPortNo; }
    void SetComPort(int portNo);
    int AutoReleaseSeconds() const { return seq.comHoldReload / 1000; }
    void SetAutoRelease(int seconds);

    // Heartbeat: received bytes to the driver, the driver's and the sequencer's time-outs, the
    // radio's cycle, and the error report when anything failed.
    void timSolid_Timer();

    bool PortOpen() const { return port.IsOpen(); }
    // "COM1: OPEN" / "COM1: CLOSE".
    std::string PortStatusText() const;
    // Closes the port and writes the settings.
    void Exit();

    unsigned ErrorReports() const { return reports_; }
    const std::string& LastReport() const { return lastReport_; }

    AdjustPort& port;
    clsCmcRadio radio;
    clsCmcHcf3Drv drv;
    clsCmcHcf3Sequence seq;
    clsConsole console;
    clsIndOp_RigR51M op;
    clsCmcProfileIO profile;
    AdjustChangeLog changeLog;

private:
    bool AnyError() const;
    void Report();

    unsigned reports_ = 0;
    std::string lastReport_;
};

}  // namespace klr
