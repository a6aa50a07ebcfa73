// The radio's item table, its 23-step cycle, buttons and special line displays.
#include "adjust/ind_op.h"

#include <algorithm>
#include <cmath>

#include "adjust/clone_err.h"
#include "platform/hex.h"
#include "platform/ui_services.h"

namespace klr {

namespace {

// One field per console item setting; an event of -1 selects none, for example a line that does
// nothing on Enter.
struct ItemRow {
    const char* title;
    int eeAdr;
    bool isSigned;
    int min, max;
    int e8Command;
    bool bar;
    int eventDisp, eventSendE8, eventEnter;
    bool loop;
};

// One row per console line, in list order.
const ItemRow kItems[] = {
    {"    CH No.", -1, false, 0, 0, 0, false, 0, 0, -1, true},
    {" Power(Hi)", 79, false, 0, 255, 5, true, -1, -1, -1, false},
    {" Power(L2)", 78, false, 0, 255, 6, true, -1, -1, -1, false},
    {" Power(L1)", 77, false, 0, 255, 7, true, -1, -1, -1, false},
    {"   Balance", 74, false, 0, 255, 10, true, -1, -1, -1, false},
    {"     MOD W", 72, false, 0, 255, 8, true, -1, -1, -1, false},
    {"     MOD N", 73, false, 0, 255, 9, true, -1, -1, -1, false},
    {"    C.Tone", 76, false, 0, 255, 17, true, -1, -1, -1, false},
    {"       SQL", 147, false, 0, 255, 4, true, -1, -1, -1, false},
    {"   BPF ALL", -1, false, 0, 255, -1, false, 2, -1, 6, false},
    {"    BPF T1", 68, true, -128, 127, 12, true, 3, -1, 2, false},
    {"    BPF T2", 69, true, -128, 127, 13, true, 3, -1, 3, false},
    {"    BPF T3", 70, true, -128, 127, 14, true, 3, -1, 4, false},
    {"    BPF T4", 71, true, -128, 127, 15, true, 3, -1, 5, false},
    {"       TXF", -1, false, 0, 255, -1, false, 1, -1, 0, false},
    {"      RSSI", -1, false, 0, 255, -1, false, 4, -1, 1, false},
};

constexpr int kImageSize = 8192;
constexpr int kChannelsListed = 32;
constexpr int kLiveMonitorMs = 1000;
// Pause in ms after each queued E8 send before the cycle continues.
constexpr int kDefaultWaitAfterE8 = 200;

}  // namespace

clsIndOp_RigR51M::clsIndOp_RigR51M(clsCmcRadio& radio, clsCmcHcf3Drv& drv, clsCmcHcf3Sequence& seq,
                                   clsConsole& console)
    : eep(radio.eep), radio_(radio), drv_(drv), seq_(seq), console_(console) {
    // RigOpFunc_CheckSubNameLegal replaces the sequencer's default sub-word check.
    console_.events = this;
    seq_.CheckSubNameLegal = &clsIndOp_RigR51M::RigOpFunc_CheckSubNameLegal;
    RigOpFunc_ResetAll();
}

void clsIndOp_RigR51M::RigOpFunc_ResetAll() {
    console_.Clear();
    // The lines are built in table order, so a line index equals its kItems row.
    for (const ItemRow& row : kItems) {
        ConsoleItem& it = console_.Item(console_.AddItem());
        it.Title = row.title;
        it.EeAdr = row.eeAdr;
        it.EeDataSigned = row.isSigned;
        it.Min = static_cast<std::int16_t>(row.min);
        it.Max = static_cast<std::int16_t>(row.max);
        // 0 clamped to the row's range: 0 for every row shown, including the signed BPF rows (-128
        // to 127).
        it.Value = static_cast<std::int16_t>(std::clamp(0, row.min, row.max));
        it.E8Command = static_cast<std::int16_t>(row.e8Command);
        it.BarExist = row.bar;
        it.Event_Disp = static_cast<std::int16_t>(row.eventDisp);
        it.Event_SendE8 = static_cast<std::int16_t>(row.eventSendE8);
        it.Event_Enter = static_cast<std::int16_t>(row.eventEnter);
        it.LoopVal = row.loop;
    }
    // Step 0 stops the cycle until Connect; technician_ and live_ are left as they are.
    step_ = 0;
    fresh_ = false;
    waitRequestMs_ = 0;
    wait_.SetCounter(0);
    monitorRequest_ = monitorThisPass_ = false;
    ad_.fill(-1);
    da_.fill(-1);
    readPending_ = false;
    channels_.clear();
    currentChannel_ = 0;
    progress_.clear();
    paraRequest_ = paraShown_ = false;
    paraText_.clear();
    proc_ = kProcNone;
    procLine_ = -1;
    procEnter_ = false;
    sweepSelected_.fill(false);
    sweepAll_ = false;
    confirmed_.clear();
    pending_.clear();
    console_.SetUnconfirmed(false);
}

// The image gives every stored value, then values that have a console line take what the line
// shows.
ValueSnapshot clsIndOp_RigR51M::CurrentValues() const {
    ValueSnapshot values = TakeSnapshot(radio_.eep);
    const auto& table = StoredValues();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].line >= 0) values[i] = console_.Item(table[i].line).Value;
    return values;
}

void clsIndOp_RigR51M::KeepValuesAfterLinkError() {
    // Only a console that was read from the radio holds values worth keeping; a procedure's
    // values are its own, the technician's are those from before it.
    if (step_ >= 3) technician_ = proc_ != kProcNone ? procSnapshot_ : CurrentValues();
    RigOpFunc_ResetAll();
    ShowTechnicianValues();
}

// flgChanged is cleared so that step 18 does not send these values; the console shows them as
// unconfirmed instead.
void clsIndOp_RigR51M::ShowTechnicianValues() {
    if (!technician_) return;
    const auto& table = StoredValues();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].line < 0) continue;
        console_.SetValue(table[i].line, (*technician_)[i]);
        console_.Item(table[i].line).flgChanged = false;
    }
    console_.SetUnconfirmed(true);
}

// technician_ is dropped whatever the answer, so the offer is made once. Yes queues the
// differences, which step 18 sends through SendPending.
void clsIndOp_RigR51M::OfferTechnicianValues() {
    if (!technician_) return;
    const std::vector<ValueDifference> differences = Differences(confirmed_, *technician_);
    technician_.reset();
    if (differences.empty()) return;
    const std::string text = "The radio holds other values than were set before the link was lost:\n\n" +
                             DifferenceLines(differences, "radio", "set") +
                             "\nSend the values that were set to the radio?";
    if (Ui().MessageBox(kAdjustAppTitle, text, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes)
        SendValues(differences, ChangeSource::Restore);
}

// Lines get the value without flgChanged, so only pending_ sends it and the line does not send it
// a second time.
void clsIndOp_RigR51M::SendValues(const std::vector<ValueDifference>& values, ChangeSource source) {
    const auto& table = StoredValues();
    for (const ValueDifference& d : values) {
        if (table[d.index].line >= 0) {
            console_.SetValue(table[d.index].line, d.to);
            console_.Item(table[d.index].line).flgChanged = false;
        }
        pending_.push_back({d.index, d.to, source});
    }
}

// An index past confirmed_, for example before any read filled it, is ignored. The callback fires
// only on a real change.
void clsIndOp_RigR51M::NoteSent(std::size_t index, int value, ChangeSource source) {
    if (index >= confirmed_.size()) return;
    const int from = confirmed_[index];
    confirmed_[index] = value;
    if (from != value && ValueSent) ValueSent({index, from, value, source});
}

void clsIndOp_RigR51M::NoteSentAt(int address, int value, ChangeSource source) {
    const int index = StoredValueIndex(address);
    if (index >= 0) NoteSent(static_cast<std::size_t>(index), value, source);
}

// Sends one queued value per sequencer run: command 5 with value 200 gives "05C8". The image is
// updated at the same time. false makes step 18 wait while the E8 runs, and the next entry goes on
// a later heartbeat.
bool clsIndOp_RigR51M::SendPending() {
    while (!pending_.empty()) {
        const PendingSend send = pending_.front();
        pending_.pop_front();
        const StoredValue& v = StoredValues()[send.index];
        seq_.easySendE8NoAnswer(ByteToHex(v.e8Command) + ByteToHex(send.value));
        radio_.eep.WriteByte(v.address, static_cast<std::uint8_t>(send.value & 0xFF));
        NoteSent(send.index, send.value, send.source);
        WaitE8Required(kDefaultWaitAfterE8);
        if (seq_.OpRunning()) return false;
    }
    return true;
}

// Button 0 connects and starts the cycle, 1 asks for one monitor pass, and 2 asks for the
// parameter page or closes it.
void clsIndOp_RigR51M::RigOpFunc_ClickCmd00(int button) {
    switch (button) {
    case 0:
        // The window shows Connect disabled meanwhile; the procedure is stopped first.
        if (seq_.OpRunning() || proc_ != kProcNone) return;
        RigOpFunc_ResetAll();
        ShowTechnicianValues();
        Go(1);
        return;
    case 1:
        if (RigR51MProp_EditEnabled()) monitorRequest_ = true;
        return;
    case 2:
        if (RigR51MProp_EditEnabled())
            paraRequest_ = true;
        else if (paraShown_)
            paraShown_ = false;
        return;
    }
}

// While any of these is set, task does nothing and the cycle stays where it is.
bool clsIndOp_RigR51M::ErrorPending() const {
    const AdjustPort& port = seq_.port();
    return drv_.nowError() != HcfDrvError::None || seq_.error != HcfSeqError::None || port.errCannotOpen ||
           port.errOverflow;
}

// fresh_ tells RunStep that this is the step's first run, so steps 2 and 22 start their work once
// and finish on a later call.
void clsIndOp_RigR51M::Go(int step) {
    step_ = step;
    fresh_ = true;
}

void clsIndOp_RigR51M::task() {
    if (ErrorPending()) return;
    if (seq_.OpRunning()) {
        if (step_ == 2) UpdateReadProgress();
        return;
    }
    // A pause asked for during an operation starts only once the sequencer is idle.
    if (waitRequestMs_ > 0) {
        wait_.SetCounter(waitRequestMs_);
        waitRequestMs_ = 0;
    }
    if (wait_.counter() > 0) return;
    // A pass runs at most once round the cycle per heartbeat.
    for (int guard = 0; guard < 32; ++guard) {
        bool advanced = RunStep();
        if (ErrorPending()) return;
        // The loop stops at step 21 (one cycle), at step 0, when a step waits, or when a step
        // started the sequencer.
        if (!advanced || step_ == 21 || step_ == 0 || seq_.OpRunning()) break;
    }
}

// Returns true when the step advanced and the next may run in the same heartbeat. The cycle is 1,
// 2 (read), 3 to 17 (monitor), 18 (send), 19 (Enter), 20 (procedure), 21, then back to 3 or to 22.
bool clsIndOp_RigR51M::RunStep() {
    const bool fresh = fresh_;
    fresh_ = false;
    int value = 0;
    switch (step_) {
    case 0: return false;
    case 1: Go(2); return true;
    case 2:
        // The first run starts the clone read. task skips while it runs and stops on an error, so
        // LoadAfterRead runs only after a read without errors.
        if (fresh) {
            progress_ = std::string(32, '.');
            seq_.easyCloneRead();
            return false;
        }
        LoadAfterRead();
        Go(3);
        return true;
    case 3:
        // The request is latched for the whole pass, so one made during the pass waits for the
        // next.
        monitorThisPass_ = monitorRequest_;
        monitorRequest_ = false;
        Go(4);
        return true;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        if (monitorThisPass_ && ReadMonitor(MonitorBlock::AD, step_ - 4, value) == Read::Pending)
            return false;
        Go(step_ + 1);
        return true;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
        if (monitorThisPass_ && ReadMonitor(MonitorBlock::DA, step_ - 9, value) == Read::Pending)
            return false;
        Go(step_ + 1);
        return true;
    case 18: return StepSendChanged();
    case 19:
        // At most one Enter runs per pass: the first flagged line in list order.
        for (int i = 0; i < console_.ListCount(); ++i) {
            ConsoleItem& it = console_.Item(i);
            if (it.flgEnterOn && it.Event_Enter >= 0) {
                it.flgEnterOn = false;
                console_.EnterExec(i);
                break;
            }
        }
        Go(20);
        return true;
    case 20:
        if (!AdvanceProcedure()) return false;
        Go(21);
        return true;
    case 21:
        // Live mode asks for a monitor pass at most once every kLiveMonitorMs, and not during a
        // procedure.
        if (live_ && proc_ == kProcNone && liveTick_.counter() == 0) {
            monitorRequest_ = true;
            liveTick_.SetCounter(kLiveMonitorMs);
        }
        Go(paraRequest_ ? 22 : 3);
        return true;
    case 22:
        if (fresh) {
            paraText_ = eep.RigR51MEep_DispPara();
            paraShown_ = true;
            return false;
        }
        // The step stays here until paraShown_ is cleared, for example by button 2.
        if (paraShown_) return false;
        paraRequest_ = false;
        focusDispPara_ = true;
        Go(21);
        return true;
    }
    return false;
}

void clsIndOp_RigR51M::UpdateReadProgress() {
    int last = drv_.lastAddressReceived;
    // Last address 4095 of 8192 gives floor(16.496) = 16: sixteen 'o' and sixteen '.'.
    int a = last < 0 ? 0 : static_cast<int>(std::floor(last / double(kImageSize) * 33));
    a = std::clamp(a, 0, 32);
    progress_ = std::string(a, 'o') + std::string(32 - a, '.');
}

void clsIndOp_RigR51M::LoadAfterRead() {
    progress_ = std::string(32, 'o');
    for (int i = 0; i < console_.ListCount(); ++i) {
        console_.ReadFromEe(i);
        // Every line is marked changed, so the next step 18 sends each line's value through the
        // console.
        console_.Item(i).flgChanged = true;
    }
    monitorRequest_ = true;
    channels_.clear();
    for (int ch = 0; ch < kChannelsListed; ++ch)
        if (eep.RigR51MEep_GetChAppear(ch)) channels_.push_back(ch);
    // Channel 0 stands in when every listed channel is inhibited, so channels_ is never empty.
    if (channels_.empty()) channels_.push_back(0);
    ConsoleItem& chItem = console_.Item(kLineChannel);
    // The channel line's value is an index into channels_, from Min for the first channel to the
    // last entry.
    chItem.Max = static_cast<std::int16_t>(channels_.size() - 1);
    currentChannel_ = channels_[0];
    console_.SetValue(kLineChannel, chItem.Min);
    for (int i = 0; i < console_.ListCount(); ++i) console_.Disp(i);
    // Taken after the lines are loaded and before the offer, so the differences are measured
    // against what the radio holds.
    confirmed_ = TakeSnapshot(radio_.eep);
    console_.SetUnconfirmed(false);
    OfferTechnicianValues();
    // This starts a sequencer run, so task leaves its loop after this step.
    seq_.easySendE8NoAnswer("0201");
}

bool clsIndOp_RigR51M::StepSendChanged() {
    for (int i = 0; i < console_.ListCount(); ++i) {
        ConsoleItem& it = console_.Item(i);
        if (!it.flgChanged) continue;
        // Cleared before sending, so a scan resumed after the E8 moves on to the next line.
        it.flgChanged = false;
        console_.SendE8(i);
        if (it.EeAdr >= 0)
            NoteSentAt(it.EeAdr, it.Value, proc_ != kProcNone ? ChangeSource::Procedure : ChangeSource::Step);
        // One E8 per sequencer run: the step returns false and picks up the rest on a later
        // heartbeat.
        if (seq_.OpRunning()) return false;
    }
    if (!SendPending()) return false;
    Go(19);
    return true;
}

clsIndOp_RigR51M::Read clsIndOp_RigR51M::ReadMonitor(MonitorBlock block, int line, int& value) {
    // The first call starts an E8 "03" + channel with an answer; the call after it parses
    // drv_.varLastE8Answer.
    if (!readPending_) {
        readPending_ = true;
        seq_.easySendE8ReqAnswer("03" + ByteToHex(MonitorChannel(block, line)));
        return Read::Pending;
    }
    readPending_ = false;
    value = ParseReading(radio_.radioNameM, radio_.radionameS, drv_.varLastE8Answer);
    if (value < 0) {
        // A reading that cannot be parsed becomes a driver error that ErrorPending then sees; the
        // stored value is left as it was.
        drv_.SetNowError(HcfDrvError::IllegalData);
        value = 0;
        return Read::Taken;
    }
    (block == MonitorBlock::AD ? ad_[line] : da_[line]) = value;
    return Read::Taken;
}

std::vector<std::string> clsIndOp_RigR51M::MonitorLines() const {
    std::vector<std::string> lines = {MonitorHeading(MonitorBlock::AD)};
    for (int i = 0; i < kAdLines; ++i) lines.push_back(MonitorLine(MonitorBlock::AD, i, ad_[i]));
    lines.push_back("");
    lines.push_back(MonitorHeading(MonitorBlock::DA));
    for (int i = 0; i < kDaLines; ++i) lines.push_back(MonitorLine(MonitorBlock::DA, i, da_[i]));
    return lines;
}

std::string clsIndOp_RigR51M::ChannelLine(int index) {
    const ConsoleItem& it = console_.Item(index);
    if (channels_.empty()) return console_.DefaultString(index);
    // The value is clamped into channels_: with channels_ {0,2,5}, value 2 gives channel 5, named
    // "6".
    int ch = channels_[std::clamp<int>(it.Value, 0, static_cast<int>(channels_.size()) - 1)];
    std::string text = it.Title + ":" + Right4(std::stoi(eep.RigR51MEep_GetChName(ch)));
    if (!eep.RigR51MEep_GetChAppear(ch)) return text + " Inhibit";
    return text + " RX Freq = " + Mhz3(eep.RigR51MEep_GetChFreqRxReal(ch)) +
           ", TX Freq = " + Mhz3(eep.RigR51MEep_GetChFreqTxReal(ch)) +
           "  RF Power: " + PowerName(eep.RigR51MEep_GetChRFPower(ch)) +
           "  Mode:" + (eep.RigR51MEep_GetChMode(ch) ? " Narrow" : " Wide");
}

std::string clsIndOp_RigR51M::TxfLine(int index) {
    const ConsoleItem& it = console_.Item(index);
    bool running = proc_ >= kTxStart && proc_ <= kTxEnd;
    if (!running) return it.Title + ": [Enter] to Start";
    return it.Title + ": TX Freq = " + Mhz5(eep.RigR51MEep_GetChFreqTxReal(currentChannel_)) +
           ", Setting = " + Right4(it.Value);
}

std::string clsIndOp_RigR51M::ConsEv_Disp(clsConsole& console, int index, int event, int) {
    const ConsoleItem& it = console.Item(index);
    // The state of the sweep and RSSI procedures is read from proc_ ranges.
    const bool sweeping = proc_ >= kSweepStart && proc_ <= kSweepDone;
    switch (event) {
    case 0: return ChannelLine(index);
    case 1: return TxfLine(index);
    case 2: return it.Title + (sweeping && sweepAll_ ? ": Sweeping" : ": [Enter] to Sweep");
    case 3: {
        int point = index - kLineBpfT1;
        std::string text = console.DefaultString(index);
        if (!sweeping) return text + " [Enter] to Sweep";
        // point is 0 to 3 for the BPF T1 to T4 lines.
        return point >= 0 && point < 4 && sweepSelected_[point] ? text + " Sweeping" : text;
    }
    case 4:
        if (proc_ < kRssiArm || proc_ > kRssiNext) return it.Title + ": [Enter] to Start";
        return it.Title + (rssiPhase_ == 1 ? ": L2 Level (-84dBm) " : ": L0 Level (-114dBm) ");
    }
    return console.DefaultString(index);
}

void clsIndOp_RigR51M::ConsEv_SendE8(clsConsole& console, int index, int event, int value) {
    // Only the channel line has a SendE8 event, 0.
    if (event != 0) return;
    const ConsoleItem& it = console.Item(index);
    int ch = channels_.empty() ? 0 : channels_[std::clamp(value, 0, static_cast<int>(channels_.size()) - 1)];
    currentChannel_ = ch;
    // The line's E8 command followed by the channel number: with channels_ {0,2}, value 1 sends
    // "0002". The TXF line is then redrawn because it shows this channel's TX frequency.
    seq_.easySendE8NoAnswer(ByteToHex(it.E8Command) + ByteToHex(ch));
    console.Disp(kLineTxf);
}

}  // namespace klr
