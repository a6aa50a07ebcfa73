// Clone manager: the controller's side of the clone driver.
#include "link/clone_manager.h"

#include <algorithm>
#include <vector>

#include "platform/ui_services.h"
#include "texts/overlay_texts.h"

namespace klr {

// The redraw task runs every kRedrawMs while a read or write is under way. It stops itself once
// the driver is idle, after one last redraw.
indCloneMan::indCloneMan(cmcTaskScheduler& scheduler, std::unique_ptr<SerialDevice> device)
    : scheduler_(scheduler), driver_(scheduler, std::move(device)), task_(scheduler) {
    task_.SetStep([this](cmcTask& task) {
        Redraw();
        if (!driver_.IsBusy()) task.SetInterval(-1);
    });
}

void indCloneMan::Redraw() {
    if (!view_) return;
    view_->ShowProgress(FilledCells());
    view_->ShowTimeLeft(timeLeft_.Update(driver_.DataFrames(), expected_, scheduler_.Now()));
}

indCloneMan::~indCloneMan() { task_.SetInterval(-1); }

void indCloneMan::SetSettings(std::function<int()> comPort, std::function<bool()> speedHigh) {
    comPort_ = std::move(comPort);
    speedHigh_ = std::move(speedHigh);
}

// The result is 33 times frames over the largest of expected, frames and 1, clamped to kCells. 64
// of 128 frames give 16, and frames beyond the expected count cannot push it past 33.
int indCloneMan::FilledCells(int frames, int expected) {
    int filled = 33 * frames / std::max({expected, frames, 1});
    return std::clamp(filled, 0, kCells);
}

// The speed script and the port settings share the same flag. High reopens at 38400 with preambles
// 48 and 12; normal reopens at 9600 with 12 and 0. With no port callback, port 1 is used.
void indCloneMan::Prepare(bool high) {
    driver_.SetSpeedScript(SpeedScript(high, model_, second_));
    int port = comPort_ ? comPort_() : 1;
    driver_.SetPort(port, high ? "38400,N,8,1" : "9600,N,8,1");
    if (high)
        driver_.SetPreambles(48, 12);
    else
        driver_.SetPreambles(12, 0);
    driver_.SetEndCount(true);
}

bool indCloneMan::Identify(Continuation next) {
    if (IsBusy()) return false;
    // Identify opens no progress window and starts no redraw task.
    Prepare(false);  // identify always runs at normal speed
    kind_ = CloneKind::Identify;
    next_ = std::move(next);
    if (view_) view_->EnableMain(false);
    driver_.StartIdentify([this](cloneResult& r) { Complete(r); });
    return true;
}

bool indCloneMan::Read(Continuation next) {
    if (IsBusy()) return false;
    // High speed needs a speedHigh_ callback that returns true.
    Prepare(speedHigh_ && speedHigh_());
    kind_ = CloneKind::Read;
    next_ = std::move(next);
    timeLeft_.Restart();
    driver_.StartRead([this](cloneResult& r) { Complete(r); });
    if (view_) {
        view_->EnableMain(false);
        view_->OpenProgress();
    }
    task_.SetInterval(kRedrawMs);
    return true;
}

bool indCloneMan::Write(const cmcEeprom& source, Continuation next) {
    if (IsBusy()) return false;
    Prepare(speedHigh_ && speedHigh_());
    kind_ = CloneKind::Write;
    next_ = std::move(next);
    timeLeft_.Restart();
    driver_.StartWrite(source, [this](cloneResult& r) { Complete(r); });
    if (view_) {
        view_->EnableMain(false);
        view_->OpenProgress();
    }
    task_.SetInterval(kRedrawMs);
    return true;
}

// Without an identify or read check, the result becomes IdentifyRejected or ReadIncomplete. Those
// operations succeed only when a check is installed and accepts them; writes keep the driver's
// code.
void indCloneMan::Complete(cloneResult& result) {
    if (result.kind == CloneKind::Identify) {
        if (identifyCheck_)
            identifyCheck_(result);
        else
            result.code = CloneCode::IdentifyRejected;
    } else if (result.kind == CloneKind::Read) {
        if (readCheck_)
            readCheck_(result);
        else
            result.code = CloneCode::ReadIncomplete;
    }
    // Message is empty on Success, so only failures open a box.
    std::string text = Message(result.code, driver_.Comm().Port(), result.portError, words_);
    if (!text.empty()) {
        Ui().MessageBox(cmcGTex::Current().GetText("GI_Sys_AppTitle", 0), text, MsgIcon::Error,
                        MsgButtons::Ok);
    }
    if (view_) {
        if (result.kind != CloneKind::Identify) {
            Redraw();
            view_->CloseProgress();
        }
        view_->EnableMain(true);
    }
    // The continuation is taken and cleared, and kind_ is reset, before it runs, so it may start
    // the next operation.
    Continuation next = std::move(next_);
    next_ = nullptr;
    kind_ = CloneKind::None;
    if (next) next(result);
}

std::string indCloneMan::Message(CloneCode code, int port, const std::string& portError,
                                 const PortWords& words) {
    if (code == CloneCode::Success) return {};
    cmcGTex& texts = cmcGTex::Current();
    int c = static_cast<int>(code);
    std::string text = texts.GetText("GI_Mess_CloneErr_Head", c);
    // These are indices into the GI_Mess_CloneErr_Check lines, and the codes below pick their own
    // subsets.
    std::vector<int> lines = {0, 1, 2, 3};
    switch (code) {
    case CloneCode::PortFailed: {
        // The headline carries the port number as "%d"; replaced by hand, never used as a
        // printf format.
        std::size_t at = text.find("%d");
        if (at != std::string::npos) text.replace(at, 2, std::to_string(port));
        // For port 3, the headline's "%d" becomes "3", and then "COM3" is replaced by words.port
        // when that is set.
        if (!words.port.empty()) {
            const std::string com = "COM" + std::to_string(port);
            if (std::size_t named = text.find(com); named != std::string::npos)
                text.replace(named, com.size(), words.port);
        }
        break;
    }
    case CloneCode::WriteRefused: lines = {0, 2, 3}; break;
    case CloneCode::IdentifyRejected: lines = {0, 1, 2, 3, 4, 5}; break;
    case CloneCode::IncompatibleModel: lines = {0, 4, 5}; break;
    case CloneCode::NewerData: lines.clear(); break;
    default: break;
    }
    // With checkListOnPortFailure off, a port failure gets only the headline and the port error,
    // with no blank line after the headline.
    if (code == CloneCode::PortFailed && !words.checkListOnPortFailure)
        lines.clear();
    else
        text += "\n\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\n";
        // Line 3 of the check-list is the one about choosing the port.
        text += lines[i] == 3 && !words.portLine.empty() ? words.portLine
                                                         : texts.GetText("GI_Mess_CloneErr_Check", lines[i]);
    }
    // The port's own error text comes last, after a blank line.
    if (code == CloneCode::PortFailed && !portError.empty()) text += "\n\n" + portError;
    return text;
}

}  // namespace klr
