// The radio-specific side of the adjust utility: the item table, the 23-step cycle that reads
// the radio, sends changed values and runs the service procedures, and the monitor readings.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "adjust/console.h"
#include "adjust/hcf3_drv.h"
#include "adjust/hcf3_sequence.h"
#include "adjust/ind_eep.h"
#include "adjust/monitor_blocks.h"
#include "adjust/radio.h"
#include "adjust/stored_values.h"
#include "adjust/sweep_trace.h"
#include "adjust/tick.h"

namespace klr {

// Lines of the item table.
enum ConsoleLine : int {
    kLineChannel = 0,
    kLinePowerHi = 1,
    kLinePowerL2 = 2,
    kLinePowerL1 = 3,
    kLineBalance = 4,
    kLineModW = 5,
    kLineModN = 6,
    kLineCTone = 7,
    kLineSql = 8,
    kLineBpfAll = 9,
    kLineBpfT1 = 10,
    kLineBpfT2 = 11,
    kLineBpfT3 = 12,
    kLineBpfT4 = 13,
    kLineTxf = 14,
    kLineRssi = 15,
};

// Procedure states driven at step 20 of the cycle.
enum ProcState : int {
    kProcNone = 0,
    kTxStart = 1,
    kTxSetRef = 2,
    kTxCheck = 3,
    kTxSend = 4,
    kTxEnd = 5,
    kRssiArm = 6,
    kRssiRead = 7,
    kRssiNext = 8,
    kSweepStart = 9,
    kSweepClear = 10,
    kSweepPick = 11,
    kSweepStep = 12,
    kSweepDone = 13,
};

class clsIndOp_RigR51M : public ConsoleEvents {
public:
    clsIndOp_RigR51M(clsCmcRadio& radio, clsCmcHcf3Drv& drv, clsCmcHcf3Sequence& seq, clsConsole& console);

    // ConsoleEvents
    std::string ConsEv_Disp(clsConsole& console, int index, int event, int value) override;
    void ConsEv_SendE8(clsConsole& console, int index, int event, int value) override;
    void ConsEv_Enter(clsConsole& console, int index, int event, int value) override;
    void WaitE8Required(int ms) override { waitRequestMs_ = ms; }

    void RigOpFunc_ResetAll();
    // 0 "Connect", 1 "Reload(F5)", 2 "Disp para".
    void RigOpFunc_ClickCmd00(int button);
    static bool RigOpFunc_CheckSubNameLegal(const std::string& subWord) {
        return subWord.substr(0, 4) != "0100";
    }
    void RigOpFunc_SetComPortNo(int portNo) { seq_.ComPortNo = portNo; }
    static std::vector<std::string> RigOpFunc_FormResource() {
        return {"Connect", "Reload(F5)", "Disp para"};
    }

    bool RigR51MProp_EditEnabled() const { return step_ >= 3 && step_ <= 21; }
    bool RigR51MProp_DispPara() const { return paraShown_; }
    // True while a clone read is under way: buttons and list are held still.
    bool RigR51MProp_Shielding() const { return step_ == 2; }
    bool ProcedureRunning() const { return proc_ != kProcNone; }
    // Values put back or loaded that wait for their turn to be sent.
    bool SendsPending() const { return !pending_.empty(); }

    // Ends the running procedure and offers to send the values from before it; false when none
    // ran.
    bool StopProcedure();
    // After a link error: the console keeps the values the technician had (those from before
    // a running procedure), marked not confirmed, until the next Connect compares them.
    void KeepValuesAfterLinkError();
    bool Unconfirmed() const { return console_.Unconfirmed; }
    // The values sent to the radio one by one on the coming passes, each shown on its line.
    void SendValues(const std::vector<ValueDifference>& values, ChangeSource source);
    // The values the technician sees: the console's lines, the image for the others.
    ValueSnapshot CurrentValues() const;
    // Told every stored value sent whose value differs from what the radio was known to hold.
    std::function<void(const ValueChange&)> ValueSent;

    // Re-reads the monitor lines every second while idle.
    void SetLiveMonitor(bool on) { live_ = on; }
    bool LiveMonitor() const { return live_; }
    const SweepTrace& Sweep() const { return sweep_; }

    // One heartbeat of the cycle; errorPending ends it as soon as the link has failed.
    void task();
    bool ErrorPending() const;

    // What the window shows.
    int step() const { return step_; }
    // The read's progress; before a Connect, a word that the console is not connected.
    std::string ProgressText() const {
        return progress_.empty() && step_ == 0 ? "Not connected: press Connect." : progress_;
    }
    std::vector<std::string> MonitorLines() const;
    const std::string& ParaText() const { return paraText_; }
    unsigned BeepCount() const { return beeps_; }
    bool TakeFocusDispPara() {
        bool f = focusDispPara_;
        focusDispPara_ = false;
        return f;
    }
    const std::vector<int>& ChannelList() const { return channels_; }
    int CurrentChannel() const { return currentChannel_; }
    ProcState Procedure() const { return proc_; }
    int AdValue(int line) const { return ad_[line]; }
    int DaValue(int line) const { return da_[line]; }

    clsIndEep_RigR51M eep;

private:
    enum class Read { Pending, Taken };
    bool RunStep();
    void Go(int step);
    bool StepReadDone();
    bool StepSendChanged();
    void LoadAfterRead();
    // Starts the reading on the first call, takes its answer on the next.
    Read ReadMonitor(MonitorBlock block, int line, int& value);
    bool AdvanceProcedure();  // true when step 20 may move on
    bool AdvanceTransmitTest();
    bool AdvanceRssi();
    bool AdvanceSweep();
    void EndProcedure();
    void NoteSent(std::size_t index, int value, ChangeSource source);
    void NoteSentAt(int address, int value, ChangeSource source);
    bool SendPending();
    void ShowTechnicianValues();
    void OfferTechnicianValues();
    void UpdateReadProgress();
    std::string ChannelLine(int index);
    std::string TxfLine(int index);

    clsCmcRadio& radio_;
    clsCmcHcf3Drv& drv_;
    clsCmcHcf3Sequence& seq_;
    clsConsole& console_;

    int step_ = 0;
    bool fresh_ = false;
    int waitRequestMs_ = 0;
    clsCmcTick wait_;
    bool monitorRequest_ = false;
    bool monitorThisPass_ = false;
    std::array<int, kAdLines> ad_{};
    std::array<int, kDaLines> da_{};
    bool readPending_ = false;
    std::vector<int> channels_;
    int currentChannel_ = 0;
    std::string progress_;
    bool paraRequest_ = false;
    bool paraShown_ = false;
    std::string paraText_;
    bool focusDispPara_ = false;
    unsigned beeps_ = 0;
    ValueSnapshot confirmed_;  // what the radio is known to hold; empty before a read
    std::optional<ValueSnapshot> technician_;
    ValueSnapshot procSnapshot_;
    struct PendingSend {
        std::size_t index;
        int value;
        ChangeSource source;
    };
    std::deque<PendingSend> pending_;
    bool live_ = false;
    clsCmcTick liveTick_;
    SweepTrace sweep_;

    // The running Enter procedure.
    ProcState proc_ = kProcNone;
    int procLine_ = -1;
    bool procEnter_ = false;
    int txLastSent_ = -1;
    bool txSent_ = false;
    int rssiPhase_ = 1;
    std::array<bool, 4> sweepSelected_{};
    bool sweepAll_ = false;
    int sweepLevel_ = 0;  // LVIN reading r of the point being swept
    int sweepPoint_ = -1;
    int sweepHighest_ = -1;
    int sweepPeakFirst_ = 0;
    int sweepPeakLast_ = 0;
    bool sweepSent_ = false;
};

}  // namespace klr
