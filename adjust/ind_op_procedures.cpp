// The Enter procedures of the console: transmit test, RSSI levels and band-pass filter sweeps.
// Each advances by one state per pass of the cycle; a state that waits for a reading keeps the
// cycle at step 20 until the answer is in.
#include <algorithm>
#include <cmath>

#include "adjust/clone_err.h"
#include "adjust/ind_op.h"
#include "platform/hex.h"
#include "platform/ui_services.h"

namespace klr {

namespace {
constexpr int kRefLevelAddress = 67;
constexpr int kRssiL0Address = 86;
constexpr int kRssiL2Address = 87;
constexpr int kTxStartValue = 145;
constexpr int kAdLvin = 2;
constexpr int kAdSd = 3;
constexpr int kDaRef = 4;
constexpr int kItemWaitAfterE8 = 200;
}  // namespace

// Enter on a line either confirms the running procedure or starts a new one. Event 0 is the
// transmit test, 1 the RSSI levels, 2 to 5 a sweep of one band-pass point (T1 to T4), and 6 a
// sweep of all four. A second Enter only confirms the transmit test or RSSI; during a sweep it is
// dropped by the check below.
void clsIndOp_RigR51M::ConsEv_Enter(clsConsole&, int index, int event, int) {
    const bool txRunning = proc_ >= kTxStart && proc_ <= kTxEnd;
    const bool rssiRunning = proc_ >= kRssiArm && proc_ <= kRssiNext;
    if ((event == 0 && txRunning) || (event == 1 && rssiRunning)) {
        procEnter_ = true;
        return;
    }
    // One procedure at a time: Enter on another procedure's line waits for it to end.
    if (proc_ != kProcNone) return;
    procLine_ = index;
    procEnter_ = true;
    // Every earlier change has been sent by now (step 18 runs before Enter): this is what the
    // radio held before the procedure, to put back when it is stopped.
    procSnapshot_ = TakeSnapshot(radio_.eep);
    switch (event) {
    case 0:
        proc_ = kTxStart;
        txSent_ = false;
        txLastSent_ = -1;
        break;
    case 1:
        proc_ = kRssiArm;
        rssiPhase_ = 1;
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        sweepSelected_.fill(false);
        sweepSelected_[event - 2] = true;
        sweepAll_ = false;
        proc_ = kSweepStart;
        break;
    case 6:
        sweepSelected_.fill(true);
        sweepAll_ = true;
        proc_ = kSweepStart;
        break;
    default: return;
    }
    // Redraws the band-pass lines so they show the new procedure's state.
    for (int i = kLineBpfAll; i <= kLineBpfT4; ++i) console_.Disp(i);
}

// Dispatch relies on the order of ProcState: states up to kTxEnd belong to the transmit test,
// those up to kRssiNext to RSSI, and the rest to the sweep. Returning false keeps the cycle at
// step 20 for another pass.
bool clsIndOp_RigR51M::AdvanceProcedure() {
    if (proc_ == kProcNone) return true;
    bool done;
    if (proc_ <= kTxEnd)
        done = AdvanceTransmitTest();
    else if (proc_ <= kRssiNext)
        done = AdvanceRssi();
    else
        done = AdvanceSweep();
    if (procLine_ >= 0) console_.Disp(procLine_);
    return done;
}

bool clsIndOp_RigR51M::StopProcedure() {
    if (proc_ == kProcNone) return false;
    proc_ = kProcNone;
    procEnter_ = false;
    sweepSelected_.fill(false);
    // A reading the procedure was waiting for is no longer anyone's.
    if (step_ == 20) readPending_ = false;
    sweepSent_ = false;
    // Clears the Enter mark on every line, not only on the procedure's own.
    for (int i = 0; i < console_.ListCount(); ++i) console_.Item(i).flgEnterOn = false;
    // A sweep's lines may run one step ahead of the radio: show what it holds now.
    for (int p = 0; p < 4; ++p) {
        ConsoleItem& item = console_.Item(kLineBpfT1 + p);
        item.WaitAfterE8 = kItemWaitAfterE8;
        console_.ReadFromEe(kLineBpfT1 + p);
        item.flgChanged = false;
    }
    for (int i = kLineBpfAll; i <= kLineRssi; ++i) console_.Disp(i);
    // Compares the radio's image now with the snapshot taken at Enter. If the technician answers
    // No, the radio keeps the procedure's values.
    const std::vector<ValueDifference> differences = Differences(TakeSnapshot(radio_.eep), procSnapshot_);
    if (differences.empty()) return true;
    const std::string text = "The procedure was stopped. It had changed these values:\n\n" +
                             DifferenceLines(differences, "now", "before") +
                             "\nPut the previous values back in the radio?";
    if (Ui().MessageBox(kAdjustAppTitle, text, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes)
        SendValues(differences, ChangeSource::Restore);
    return true;
}

void clsIndOp_RigR51M::EndProcedure() {
    proc_ = kProcNone;
    procEnter_ = false;
    // beeps_ counts only finished procedures, as reported by BeepCount; a stopped one adds
    // nothing.
    ++beeps_;
    sweepSelected_.fill(false);
    for (int i = kLineBpfAll; i <= kLineRssi; ++i) console_.Disp(i);
}

// Start leads to SetRef, which puts 145 on the TXF line. Send sends it as "10" plus two hex digits
// and writes it to the image at address 67. Check and End then alternate while the technician
// adjusts: a changed value goes back to Send, and Enter ends through kTxEnd. Example: TXF raised
// to 150 differs from the 145 last sent, so Check sends "10" followed by 96h.
bool clsIndOp_RigR51M::AdvanceTransmitTest() {
    ConsoleItem& line = console_.Item(kLineTxf);
    int value = 0;
    switch (proc_) {
    case kTxStart:
        procEnter_ = false;
        proc_ = kTxSetRef;
        return true;
    case kTxSetRef:
        console_.SetValue(kLineTxf, kTxStartValue);
        proc_ = kTxSend;
        return true;
    case kTxSend:
        if (!txSent_) {
            // The E8 and the image write take one pass; the next pass chooses the way on, so an
            // Enter pressed meanwhile still ends through kTxEnd.
            seq_.easySendE8NoAnswer("10" + ByteToHex(line.Value));
            radio_.eep.WriteByte(kRefLevelAddress, static_cast<std::uint8_t>(line.Value));
            NoteSentAt(kRefLevelAddress, line.Value, ChangeSource::Procedure);
            txLastSent_ = line.Value;
            txSent_ = true;
            return true;
        }
        txSent_ = false;
        proc_ = procEnter_ ? kTxEnd : kTxCheck;
        return true;
    // Enter also routes through Send, so the value on the line at that moment is sent once more
    // before the end.
    case kTxCheck: proc_ = line.Value != txLastSent_ || procEnter_ ? kTxSend : kTxEnd; return true;
    case kTxEnd:
        if (!procEnter_) {
            proc_ = kTxCheck;
            return true;
        }
        // Holds step 20 until the D/A REF reading is in, then ends.
        if (ReadMonitor(MonitorBlock::DA, kDaRef, value) == Read::Pending) return false;
        EndProcedure();
        return true;
    default: return true;
    }
}

// Runs two phases, each closed by Enter, while SD is read over and over. On the pass after Enter,
// the reading is sent with "13" and stored at address 87 in phase 1, and with "12" at address 86
// in phase 2.
bool clsIndOp_RigR51M::AdvanceRssi() {
    int reading = 0;
    switch (proc_) {
    case kRssiArm:
        procEnter_ = false;
        proc_ = kRssiRead;
        return true;
    case kRssiRead:
        if (ReadMonitor(MonitorBlock::AD, kAdSd, reading) == Read::Pending) return false;
        if (procEnter_) {
            bool first = rssiPhase_ == 1;
            seq_.easySendE8NoAnswer((first ? "13" : "12") + ByteToHex(reading));
            radio_.eep.WriteByte(first ? kRssiL2Address : kRssiL0Address, static_cast<std::uint8_t>(reading));
            NoteSentAt(first ? kRssiL2Address : kRssiL0Address, reading, ChangeSource::Procedure);
        }
        proc_ = kRssiNext;
        return true;
    case kRssiNext:
        if (!procEnter_) {
            proc_ = kRssiRead;
            return true;
        }
        if (rssiPhase_ == 1) {
            rssiPhase_ = 2;
            // Re-arming clears procEnter_, so phase 2 waits for its own Enter.
            proc_ = kRssiArm;
            return true;
        }
        EndProcedure();
        return true;
    default: return true;
    }
}

// Clear zeroes the selected points and their curves. Pick reads LVIN and takes the lowest-numbered
// point still selected. Step then alternates between sending the point's value and reading SD,
// keeping each (value, reading) sample. When the range is done, the point gets the middle of its
// highest plateau and Pick moves on; with no point left, Done ends the procedure.
bool clsIndOp_RigR51M::AdvanceSweep() {
    int reading = 0;
    switch (proc_) {
    case kSweepStart:
        procEnter_ = false;
        proc_ = kSweepClear;
        return true;
    case kSweepClear:
        for (int p = 0; p < 4; ++p) {
            if (!sweepSelected_[p]) continue;
            // The sweep paces its own E8s; the point's usual settle time would only slow it.
            console_.Item(kLineBpfT1 + p).WaitAfterE8 = 0;
            console_.SetValue(kLineBpfT1 + p, 0);
            console_.Disp(kLineBpfT1 + p);
            sweep_.curves[p] = SweepCurve{};
        }
        // revision changes whenever the curves do, so a reader of Sweep() can tell they were
        // redrawn.
        ++sweep_.revision;
        proc_ = kSweepPick;
        return true;
    case kSweepPick: {
        if (ReadMonitor(MonitorBlock::AD, kAdLvin, reading) == Read::Pending) return false;
        sweepLevel_ = reading;
        auto it = std::find(sweepSelected_.begin(), sweepSelected_.end(), true);
        if (it == sweepSelected_.end()) {
            proc_ = kSweepDone;
            return true;
        }
        sweepPoint_ = static_cast<int>(it - sweepSelected_.begin());
        const int line = kLineBpfT1 + sweepPoint_;
        const ConsoleItem& item = console_.Item(line);
        // A single point starts at the line's Min. A sweep of all points starts at minus the LVIN
        // reading: for a level of 30, it starts at -30 and stops once the value reaches 225.
        console_.SetValue(line, sweepAll_ ? -sweepLevel_ : item.Min);
        // Left unchanged, so the regular send of changed values skips it; kSweepStep sends it
        // itself.
        console_.Item(line).flgChanged = false;
        sweepHighest_ = -1;
        sweepPeakFirst_ = sweepPeakLast_ = item.Min;
        sweepSent_ = false;
        proc_ = kSweepStep;
        return true;
    }
    case kSweepStep: {
        const int line = kLineBpfT1 + sweepPoint_;
        ConsoleItem& item = console_.Item(line);
        if (!sweepSent_) {
            sweepSent_ = true;
            item.flgChanged = false;
            console_.SendE8(line);
            // Sending takes this pass; false keeps the cycle at step 20 so the SD reading comes on
            // the next.
            return false;
        }
        if (ReadMonitor(MonitorBlock::AD, kAdSd, reading) == Read::Pending) return false;
        sweepSent_ = false;
        const int v = item.Value;
        SweepCurve& curve = sweep_.curves[sweepPoint_];
        curve.samples.emplace_back(v, reading);
        ++sweep_.revision;
        // An equal reading extends the plateau's last value, while a higher one restarts it.
        // Example: readings 118, 120, 120, 120, 119 at values 40 to 44 give first 41 and last 43.
        if (reading >= sweepHighest_) {
            sweepPeakLast_ = v;
            if (reading > sweepHighest_) sweepPeakFirst_ = v;
            sweepHighest_ = reading;
        }
        // Steps by 1 for one point and by 2 for all points. It stops at Max or, for all points, at
        // 255 minus the LVIN reading.
        if (v < item.Max && (!sweepAll_ || v < 255 - sweepLevel_)) {
            console_.SetValue(line, v + (sweepAll_ ? 2 : 1));
            item.flgChanged = false;
            return false;
        }
        // The middle of the plateau; the cycle's next pass sends and stores it.
        console_.SetValue(line, static_cast<int>(std::floor((sweepPeakFirst_ + sweepPeakLast_) / 2.0)));
        // 41 and 43 give 42, and 41 and 44 also give 42. floor rounds a negative half down, where
        // integer division would round it toward zero.
        curve.firstPeak = sweepPeakFirst_;
        curve.lastPeak = sweepPeakLast_;
        curve.chosen = item.Value;
        curve.finished = true;
        // Marked changed with its settle time back, so the next pass sends the chosen value the
        // usual way.
        item.flgChanged = true;
        item.WaitAfterE8 = kItemWaitAfterE8;
        sweepSelected_[sweepPoint_] = false;
        console_.Disp(line);
        // Pick reads LVIN again before the next point.
        proc_ = kSweepPick;
        return true;
    }
    case kSweepDone:
        // Restores the settle time on all four lines, including those not swept.
        for (int p = 0; p < 4; ++p) console_.Item(kLineBpfT1 + p).WaitAfterE8 = kItemWaitAfterE8;
        EndProcedure();
        return true;
    default: return true;
    }
}

}  // namespace klr
